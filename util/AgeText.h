#pragma once
// The age text.
#include <string>

// The age in whole years and months on today's date (the system clock, local
// time): years + "歳" + months + "ヶ月". Born "20000420": on 2024-05-10 the
// text is "24歳0ヶ月", on 2024-04-19 "23歳11ヶ月". A birth text that is not
// eight digits ("yyyymmdd") raises AppError(err::TypeMismatch) (13).
std::string AgeText(const std::string& birth);

// The same on the given date "yyyymmdd" instead of today (the same rule).
std::string AgeText(const std::string& birth, const std::string& today);

// Today's local date as "yyyymmdd".
std::string TodayText();
