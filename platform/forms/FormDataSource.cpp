/*
 * Keeps each form data source in its form's list for as long as it lives, and gives Form the steps
 * that ask and close those sources.
 */
#include "platform/forms/FormDataSource.h"

#include "platform/forms/Form.h"

#include <algorithm>

namespace fq {

FormDataSource::FormDataSource(Form* form, const QString& name) : DataSource(name), m_form(form)
{
    m_form->m_dataSources.push_back(this);
}

FormDataSource::~FormDataSource()
{
    auto& list = m_form->m_dataSources;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Form::closeDataSources()
{
    const auto sources = m_dataSources;
    for (DataSource* source : sources)
        if (source->hasRecordset())
            source->release();
}

bool Form::dataSourcesMayUnload()
{
    // Loops over a copy, so a source that comes or goes meanwhile cannot upset the iteration. The
    // first refusal ends the round; later sources are not asked.
    const auto sources = m_dataSources;
    return std::all_of(sources.begin(), sources.end(), [](DataSource* source) { return source->mayUnload(); });
}

void Form::releaseDataSources()
{
    const auto sources = m_dataSources;
    for (DataSource* source : sources)
        if (source->hasRecordset())
            source->releaseAgreed();
}

} // namespace fq
