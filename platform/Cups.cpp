/*
 * Loads libcups at run time into a table of function pointers and answers the printing questions
 * through it. The table is kept only when every symbol resolves, so api_ alone tells whether CUPS
 * can be used. Without it the reading calls return empty results, while setDefaultQueue and
 * printFile go through api(), which throws. Each call that needs the destinations fetches a new
 * list and hands it to a Dests guard, so no list is shared between calls.
 */
#include "platform/Cups.h"

#include <dlfcn.h>
#include <unistd.h>

#include <memory>
#include <type_traits>

// The headers give the types and signatures only: nothing is linked.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>

#include "util/AppError.h"

namespace platform {

// decltype takes each signature from the CUPS headers, so a field cannot drift from the
// declaration it mirrors. Its operand is never evaluated, which leaves the linker no reference to
// resolve.
struct CupsLibrary::Api {
    decltype(&::cupsGetDests) getDests;
    decltype(&::cupsGetDests2) getDests2;
    decltype(&::cupsGetDest) getDest;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsSetDests2) setDests2;
    decltype(&::cupsGetOption) getOption;
    decltype(&::cupsAddOption) addOption;
    decltype(&::cupsFreeOptions) freeOptions;
    decltype(&::cupsPrintFile) printFile;
    decltype(&::cupsLastErrorString) lastErrorString;
    decltype(&::cupsGetPPD) getPPD;
    decltype(&::cupsMarkOptions) markOptions;
    decltype(&::ppdOpenFile) ppdOpenFile;
    decltype(&::ppdClose) ppdClose;
    decltype(&::ppdMarkDefaults) ppdMarkDefaults;
    decltype(&::ppdFindOption) ppdFindOption;
    decltype(&::ppdFindMarkedChoice) ppdFindMarkedChoice;
    decltype(&::ppdPageSize) ppdPageSize;
};

namespace {

// The destinations of one cupsGetDests call, freed with it.
class Dests {
public:
    using Free = decltype(&::cupsFreeDests);
    using Find = decltype(&::cupsGetDest);
    // Takes ownership of the list. The two functions come from the loaded table, because nothing
    // here may call CUPS by its linked name.
    Dests(Free free, Find find, int count, cups_dest_t* dests) : free_(free), find_(find), count_(count), dests_(dests) {}
    ~Dests() { free_(count_, dests_); }
    Dests(const Dests&) = delete;
    Dests& operator=(const Dests&) = delete;
    int count() const { return count_; }
    cups_dest_t* begin() const { return dests_; }
    // A count of zero or less gives an empty range, so the loops need no check of their own.
    cups_dest_t* end() const { return dests_ + (count_ > 0 ? count_ : 0); }
    // The null instance asks for the queue itself, not for one of its named instances. The result
    // points into this list and dies with it.
    cups_dest_t* find(const std::string& queue) const { return find_(queue.c_str(), nullptr, count_, dests_); }

private:
    Free free_;
    Find find_;
    int count_;
    cups_dest_t* dests_;
};

std::string Text(const char* text)
{
    // CUPS returns null for an option that is not set, and a std::string must not be built from
    // null.
    return text ? std::string(text) : std::string();
}

}

CupsLibrary& CupsLibrary::instance()
{
    static CupsLibrary library("libcups.so.2");
    return library;
}

CupsLibrary::CupsLibrary(const char* soname) : soname_(soname)
{
    // Never unloaded: libcups keeps thread-specific data whose destructors
    // may run after this object has gone.
    handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // On this path api_ stays null and why_ keeps the loader's own message for api() to quote.
    if (!handle_) {
        why_ = Text(::dlerror());
        return;
    }
    auto api = std::make_unique<Api>();
    bool complete = true;
    // Resolves one symbol and casts it to the type of the field passed in. One miss is enough to
    // clear complete, yet the binding goes on.
    const auto bind = [&](auto& function, const char* name) {
        void* symbol = ::dlsym(handle_, name);
        complete = complete && symbol;
        // Only the first missing symbol is named, as later ones find why_ already filled.
        if (!symbol && why_.empty())
            why_ = soname_ + " lacks " + name;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
    bind(api->getDests, "cupsGetDests");
    bind(api->getDests2, "cupsGetDests2");
    bind(api->getDest, "cupsGetDest");
    bind(api->freeDests, "cupsFreeDests");
    bind(api->setDests2, "cupsSetDests2");
    bind(api->getOption, "cupsGetOption");
    bind(api->addOption, "cupsAddOption");
    bind(api->freeOptions, "cupsFreeOptions");
    bind(api->printFile, "cupsPrintFile");
    bind(api->lastErrorString, "cupsLastErrorString");
    bind(api->getPPD, "cupsGetPPD");
    bind(api->markOptions, "cupsMarkOptions");
    bind(api->ppdOpenFile, "ppdOpenFile");
    bind(api->ppdClose, "ppdClose");
    bind(api->ppdMarkDefaults, "ppdMarkDefaults");
    bind(api->ppdFindOption, "ppdFindOption");
    bind(api->ppdFindMarkedChoice, "ppdFindMarkedChoice");
    bind(api->ppdPageSize, "ppdPageSize");
    // From here the destructor owns the table. If a symbol was missing, the unique_ptr frees the
    // partial table and api_ stays null.
    if (complete)
        api_ = api.release();
}

CupsLibrary::~CupsLibrary()
{
    delete api_;
    if (handle_)
        ::dlclose(handle_);
}

const CupsLibrary::Api& CupsLibrary::api() const
{
    if (!api_)
        throw AppError(err::Printer, "Printing to a system printer needs the CUPS library " + soname_
                                         + ", which could not be loaded (" + why_ + ")");
    return *api_;
}

std::vector<CupsQueue> CupsLibrary::queues() const
{
    std::vector<CupsQueue> list;
    if (!api_)
        return list;
    cups_dest_t* dests = nullptr;
    const int count = api_->getDests(&dests);
    const Dests all(api_->freeDests, api_->getDest, count, dests);
    for (const cups_dest_t& dest : all) {
        // An instance is a saved set of options for the same queue, so listing it would repeat the
        // queue's name.
        if (dest.instance)
            continue;
        list.push_back({dest.name, Text(api_->getOption("printer-make-and-model", dest.num_options, dest.options)),
                        Text(api_->getOption("device-uri", dest.num_options, dest.options))});
    }
    return list;
}

std::string CupsLibrary::defaultQueue() const
{
    if (!api_)
        return {};
    cups_dest_t* dests = nullptr;
    const int count = api_->getDests(&dests);
    const Dests all(api_->freeDests, api_->getDest, count, dests);
    for (const cups_dest_t& dest : all)
        if (dest.is_default)
            return dest.name;
    return {};
}

std::optional<CupsMedia> CupsLibrary::media(const std::string& queue) const
{
    if (!api_)
        return std::nullopt;
    // cupsGetPPD copies the description into a temporary file of ours.
    const char* fetched = api_->getPPD(queue.c_str());
    if (!fetched)
        return std::nullopt;
    // Copied at once, since the returned name lies in a buffer of CUPS's own that a later
    // cupsGetPPD overwrites.
    const std::string file = fetched;
    // The description is parsed into memory here, so the temporary file can go before the result
    // is tested, and a failed parse leaves no file behind. The unique_ptr does not call ppdClose
    // on null.
    const std::unique_ptr<ppd_file_t, decltype(api_->ppdClose)> ppd(api_->ppdOpenFile(file.c_str()), api_->ppdClose);
    ::unlink(file.c_str());
    if (!ppd)
        return std::nullopt;
    // The default as the user's options (lpoptions) make it.
    api_->ppdMarkDefaults(ppd.get());
    {
        cups_dest_t* dests = nullptr;
        const int count = api_->getDests(&dests);
        const Dests all(api_->freeDests, api_->getDest, count, dests);
        // Marked after the driver's defaults, so the user's choices replace them. A queue missing
        // from the list keeps the defaults alone.
        if (const cups_dest_t* dest = all.find(queue))
            api_->markOptions(ppd.get(), dest->num_options, dest->options);
    }
    CupsMedia media;
    if (const ppd_option_t* sizes = api_->ppdFindOption(ppd.get(), "PageSize")) {
        for (int i = 0; i < sizes->num_choices; ++i) {
            const ppd_size_t* size = api_->ppdPageSize(ppd.get(), sizes->choices[i].choice);
            // A choice without a size entry, or with a zero dimension, is left out; one of 595 by
            // 842 points is kept.
            if (size && size->width > 0 && size->length > 0)
                media.sheets.push_back({size->name, size->width, size->length});
        }
    }
    // Read once both markings are done. The name may be that of a choice the loop above left out.
    if (const ppd_choice_t* chosen = api_->ppdFindMarkedChoice(ppd.get(), "PageSize"))
        media.defaultSheet = chosen->choice;
    return media;
}

void CupsLibrary::setDefaultQueue(const std::string& queue) const
{
    const Api& cups = api();
    cups_dest_t* dests = nullptr;
    const int count = cups.getDests2(CUPS_HTTP_DEFAULT, &dests);
    const Dests all(cups.freeDests, cups.getDest, count, dests);
    // Points into the list held by the guard, so the flags set below change the very entries that
    // are stored.
    cups_dest_t* chosen = all.find(queue);
    if (!chosen)
        throw AppError(err::Printer, "CUPS does not know the printer " + queue);
    // Clearing every flag first leaves exactly one default, even where an instance held it before.
    for (cups_dest_t& dest : all)
        dest.is_default = 0;
    chosen->is_default = 1;
    // The whole list goes back, not just the chosen entry, because cupsSetDests2 saves the set it
    // is given.
    if (cups.setDests2(CUPS_HTTP_DEFAULT, all.count(), all.begin()) != 0)
        throw AppError(err::Printer, "The default printer could not be stored: " + Text(cups.lastErrorString()));
}

int CupsLibrary::printFile(const std::string& queue, const std::string& file, const std::string& title,
                           const CupsOptions& options) const
{
    const Api& cups = api();
    cups_option_t* list = nullptr;
    int count = 0;
    // cupsAddOption may move the array, hence the address of list, and returns the new count. A
    // repeated name replaces the earlier value: two pairs of one name leave a count of 1.
    for (const auto& [name, value] : options)
        count = cups.addOption(name.c_str(), value.c_str(), count, &list);
    const int job = cups.printFile(queue.c_str(), file.c_str(), title.c_str(), count, list);
    // Freed before the job is checked, so that the throw below leaks nothing.
    cups.freeOptions(count, list);
    // CUPS reports a refused job as id 0.
    if (job == 0)
        throw AppError(err::Printer, Text(cups.lastErrorString()));
    return job;
}

}
#pragma GCC diagnostic pop
