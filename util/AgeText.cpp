/*
 * Works out an age from two yyyymmdd texts by comparing calendar fields, without counting days.
 * The one-argument form takes today's date from the system clock and hands over to the
 * two-argument form, where both texts pass the same check.
 */
#include "util/AgeText.h"

#include "util/AppError.h"

#include <ctime>

namespace {

struct Ymd {
    int year, month, day;
};

Ymd readDate(const std::string& text)
{
    if (text.size() != 8)
        throw AppError(err::TypeMismatch, "not a date yyyymmdd: " + text);
    for (char c : text) {
        if (c < '0' || c > '9')
            throw AppError(err::TypeMismatch, "not a date yyyymmdd: " + text);
    }
    return {std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)), std::stoi(text.substr(6, 2))};
}

}

std::string TodayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y%m%d", &local);
    return buffer;
}

std::string AgeText(const std::string& birth) { return AgeText(birth, TodayText()); }

std::string AgeText(const std::string& birth, const std::string& today)
{
    const Ymd b = readDate(birth);
    const Ymd t = readDate(today);
    int years = t.year - b.year;
    int months;
    if (t.month < b.month) {
        years -= 1;
        months = t.month - b.month + 12;
    } else {
        months = t.month - b.month;
    }
    // The current month is not complete yet. From 20001231 to 20240115 the step above gives 23
    // years 1 month, and this makes it 0 months.
    if (t.day < b.day) {
        months -= 1;
        if (months < 0) {
            years -= 1;
            months = 11;
        }
    }
    return std::to_string(years) + "歳" + std::to_string(months) + "ヶ月";
}
