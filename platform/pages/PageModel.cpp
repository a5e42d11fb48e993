/*
 * Reads a drawn page back, either as the items of one kind or as lines of text. pageTextLines
 * builds on Page::texts, sorting and grouping pointers while the page stays unchanged.
 */
#include "platform/pages/PageModel.h"

#include <algorithm>

namespace fq {

namespace {

// The pointers lead into the given vector, so they must not be used after items are added or
// removed.
template <typename Item>
std::vector<const Item*> itemsOf(const std::vector<PageItem>& items)
{
    std::vector<const Item*> found;
    for (const PageItem& item : items) {
        if (const auto* wanted = std::get_if<Item>(&item))
            found.push_back(wanted);
    }
    return found;
}

} // namespace

std::vector<const TextRun*> Page::texts() const { return itemsOf<TextRun>(items); }
std::vector<const LineItem*> Page::lines() const { return itemsOf<LineItem>(items); }
std::vector<const RectItem*> Page::rects() const { return itemsOf<RectItem>(items); }
std::vector<const ImageItem*> Page::images() const { return itemsOf<ImageItem>(items); }
std::vector<const ShapeItem*> Page::shapes() const { return itemsOf<ShapeItem>(items); }

QStringList pageTextLines(const Page& page)
{
    constexpr double SameLineMm = 0.5;
    std::vector<const TextRun*> runs = page.texts();
    // The grouping below needs ascending tops.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TextRun* a, const TextRun* b) { return a->y() < b->y(); });

    QStringList lines;
    for (std::size_t first = 0; first < runs.size();) {
        std::size_t end = first + 1;
        // Measured from the line's first run, not the previous one: tops 10.0 and 10.4 share a
        // line, 10.8 starts the next.
        while (end < runs.size() && runs[end]->y() - runs[first]->y() <= SameLineMm)
            ++end;
        std::vector<const TextRun*> line(runs.begin() + first, runs.begin() + end);
        std::stable_sort(line.begin(), line.end(),
                         [](const TextRun* a, const TextRun* b) { return a->x() < b->x(); });
        QStringList parts;
        for (const TextRun* run : line)
            parts << run->text;
        lines << parts.join(QLatin1Char(' '));
        // end is at least first + 1, so the loop always advances.
        first = end;
    }
    return lines;
}

} // namespace fq
