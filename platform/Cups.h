#pragma once
// The few questions the program asks CUPS, through libcups opened on first
// use: a program that never prints never loads it (nor its TLS and Kerberos
// libraries), and one on a machine without it still runs, printing to the
// built-in printer only.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct CupsQueue {
    std::string name;
    std::string makeAndModel;
    std::string deviceUri;
};

// A sheet as a queue's driver description names it, in points.
struct CupsSheet {
    std::string name;
    double width = 0;
    double height = 0;
};

struct CupsMedia {
    std::vector<CupsSheet> sheets;   // in the description's order
    std::string defaultSheet;        // the user's or the queue's default; may be empty
};

using CupsOptions = std::vector<std::pair<std::string, std::string>>;

class CupsLibrary {
public:
    // The library of the system's libcups, opened at the first call.
    static CupsLibrary& instance();
    // Opens the shared object of that name; a name that cannot be opened
    // leaves a library that answers every question as one without queues.
    explicit CupsLibrary(const char* soname);
    ~CupsLibrary();
    CupsLibrary(const CupsLibrary&) = delete;
    CupsLibrary& operator=(const CupsLibrary&) = delete;

    bool loaded() const { return api_ != nullptr; }
    // Why the library could not be opened; empty when it was.
    const std::string& whyUnavailable() const { return why_; }

    // The queues (no instances), in CUPS's order; none without the library.
    std::vector<CupsQueue> queues() const;
    // The default destination as CUPS sees it for this user ($LPDEST,
    // $PRINTER, ~/.cups/lpoptions, the server's default); empty when none.
    std::string defaultQueue() const;
    // The sheets of the queue's driver description, with the default the
    // user's options make; none when CUPS does not describe the queue.
    std::optional<CupsMedia> media(const std::string& queue) const;
    // Makes the queue the user's own default destination. Raises
    // AppError(Printer) with the reason when it cannot.
    void setDefaultQueue(const std::string& queue) const;
    // Submits the file as one job; returns its id. Raises AppError(Printer)
    // with CUPS's reason when the job is refused.
    int printFile(const std::string& queue, const std::string& file, const std::string& title,
                  const CupsOptions& options) const;

private:
    struct Api;
    // The library or, without it, an AppError(Printer) that says so.
    const Api& api() const;

    void* handle_ = nullptr;
    Api* api_ = nullptr;
    std::string soname_;
    std::string why_;
};

}
