/* Loaded before a benchmark under callgrind: counts instructions only while the benchmark's timer runs (between
 * its ResumeTiming and PauseTiming) and writes one profile at the end of each run of a case, so that each profile
 * holds exactly what the case measures, without its farm's filling or the paused steps.
 * With FQ_MESS_SPRACHE (a language number) and FQ_MESS_SPRACHADRESSE (the address of the program's language
 * variable in the executable, hexadecimal, as nm prints it) the measured steps of a case without a language of its
 * own run in that language: it is set each time the timer starts. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stdint.h>
#include <stdlib.h>
#include <valgrind/callgrind.h>

typedef void (*Zustandsfunktion)(void*);

static int programmbasis(struct dl_phdr_info* info, size_t groesse, void* basis)
{
    (void)groesse;
    *(ElfW(Addr)*)basis = info->dlpi_addr;   /* the first object is the executable */
    return 1;
}

static void spracheSetzen(void)
{
    static int gelesen;
    static int16_t* sprache;
    static int16_t wert;
    if (!gelesen) {
        const char* nummer = getenv("FQ_MESS_SPRACHE");
        const char* adresse = getenv("FQ_MESS_SPRACHADRESSE");
        gelesen = 1;
        if (nummer && adresse) {
            ElfW(Addr) basis = 0;
            dl_iterate_phdr(programmbasis, &basis);
            sprache = (int16_t*)(basis + strtoull(adresse, NULL, 16));
            wert = (int16_t)atoi(nummer);
        }
    }
    if (sprache)
        *sprache = wert;
}

static Zustandsfunktion echte(const char* name)
{
    return (Zustandsfunktion)dlsym(RTLD_NEXT, name);
}

/* benchmark::State::ResumeTiming() */
void _ZN9benchmark5State12ResumeTimingEv(void* zustand)
{
    static Zustandsfunktion f;
    if (!f)
        f = echte("_ZN9benchmark5State12ResumeTimingEv");
    spracheSetzen();
    f(zustand);
    CALLGRIND_TOGGLE_COLLECT;
}

/* benchmark::State::PauseTiming() */
void _ZN9benchmark5State11PauseTimingEv(void* zustand)
{
    static Zustandsfunktion f;
    CALLGRIND_TOGGLE_COLLECT;
    if (!f)
        f = echte("_ZN9benchmark5State11PauseTimingEv");
    f(zustand);
}

/* benchmark::State::FinishKeepRunning(): the run's loop has ended and its timer stopped. */
void _ZN9benchmark5State17FinishKeepRunningEv(void* zustand)
{
    static Zustandsfunktion f;
    if (!f)
        f = echte("_ZN9benchmark5State17FinishKeepRunningEv");
    f(zustand);
    CALLGRIND_DUMP_STATS;
}
