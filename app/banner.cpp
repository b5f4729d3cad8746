/*
 * Holds the texts of two boxes as constant tables of C strings; nothing here runs. Named lines are
 * checked for width at compile time, then put into a table in the order they are listed, with a
 * null pointer as the end mark.
 */
#include "app/banner.h"

#include <string_view>

namespace {

constexpr const char* banner_title = "";
// The padding counts towards the width: 6 blanks, 20 characters of text and 6 blanks make the 32
// checked below.
constexpr const char* banner_name = "      KIVOTAL version 1.01      ";
constexpr const char* banner_credit = "       by the KIVOTAL team      ";
constexpr const char* banner_arj = "     ARJ compression utility    ";
constexpr const char* banner_arj_credit = "       by Robert K. Jung        ";

constexpr const char* credits_name = "  KIVOTAL Version 1.01  ";
constexpr const char* credits_year = "       (c) 2026         ";
constexpr const char* credits_author = "    The KIVOTAL team    ";
constexpr const char* credits_address_1 = "   Write to the team    ";
constexpr const char* credits_address_2 = "   through its project  ";
constexpr const char* credits_rights = "  All rights reserved   ";

// Each line keeps the width the box is laid out for.
static_assert(std::string_view(banner_name).size() == 32);
// A text edited to another length stops the build, so the blanks around it must be adjusted
// together with the words.
static_assert(std::string_view(banner_credit).size() == 32);
static_assert(std::string_view(banner_arj).size() == 32);
static_assert(std::string_view(banner_arj_credit).size() == 32);
static_assert(std::string_view(credits_name).size() == 24);
static_assert(std::string_view(credits_year).size() == 24);
static_assert(std::string_view(credits_author).size() == 24);
static_assert(std::string_view(credits_address_1).size() == 24);
static_assert(std::string_view(credits_address_2).size() == 24);
static_assert(std::string_view(credits_rights).size() == 24);

} // namespace

// The header declares the array without a size, so code elsewhere cannot use sizeof on it; the
// closing nullptr has to stay last.
const char* const banner_table[] = {banner_title,      banner_name, banner_credit, "", banner_arj,
                                    banner_arj_credit, "",          nullptr};

// The texts written directly in this table have no width check, so count their characters by hand
// when changing them.
const char* const credits_table[] = {"",
                                     credits_name,
                                     credits_year,
                                     credits_author,
                                     credits_address_1,
                                     credits_address_2,
                                     credits_rights,
                                     "",
                                     "See KIVOTAL.DOC for help",
                                     "   Support Shareware!   ",
                                     "",
                                     "  Any key to continue ",
                                     nullptr};
