/* A small reader of INI texts with inih's rules: sections in brackets, "name=value" or
   "name: value" pairs, ';' and '#' comments at the start of a line, ';' comments after
   whitespace, leading and trailing whitespace trimmed, a UTF-8 BOM skipped, continuation
   lines (indented lines after a pair) passed as further values of the same name. */
#include "ini.h"

#include <ctype.h>
#include <string.h>

#define MAX_LINE 2000
#define MAX_SECTION 50
#define MAX_NAME 50

static char* rstrip(char* s) {
    char* p = s + strlen(s);
    while (p > s && isspace((unsigned char)*--p)) *p = '\0';
    return s;
}

static char* lskip(const char* s) {
    while (*s && isspace((unsigned char)*s)) s++;
    return (char*)s;
}

/* The first of chars in s, or a ';' comment preceded by whitespace; end of s if neither. */
static char* find_chars_or_comment(const char* s, const char* chars) {
    int was_space = 0;
    while (*s && (!chars || !strchr(chars, *s)) && !(was_space && *s == ';')) {
        was_space = isspace((unsigned char)*s);
        s++;
    }
    return (char*)s;
}

static void copy(char* dest, const char* src, size_t size) {
    strncpy(dest, src, size - 1);
    dest[size - 1] = '\0';
}

int ini_parse_string(const char* string, ini_handler handler, void* user) {
    char line[MAX_LINE];
    char section[MAX_SECTION] = "";
    char prev_name[MAX_NAME] = "";
    int lineno = 0, error = 0;
    const char* at = string;
    if (!at) return -1;
    while (*at) {
        const char* nl = strchr(at, '\n');
        size_t len = nl ? (size_t)(nl - at) : strlen(at);
        if (len >= sizeof line) len = sizeof line - 1;
        memcpy(line, at, len);
        line[len] = '\0';
        at = nl ? nl + 1 : at + strlen(at);
        lineno++;

        char* start = line;
        if (lineno == 1 && (unsigned char)start[0] == 0xEF && (unsigned char)start[1] == 0xBB &&
            (unsigned char)start[2] == 0xBF)
            start += 3;
        const int indented = start[0] == ' ' || start[0] == '\t';
        start = lskip(rstrip(start));

        if (*start == ';' || *start == '#' || *start == '\0') continue;
        if (*prev_name && indented) {
            char* end = find_chars_or_comment(start, NULL);
            *end = '\0';
            rstrip(start);
            if (!handler(user, section, prev_name, start) && !error) error = lineno;
        } else if (*start == '[') {
            char* end = find_chars_or_comment(start + 1, "]");
            if (*end == ']') {
                *end = '\0';
                copy(section, start + 1, sizeof section);
                *prev_name = '\0';
                if (!handler(user, section, NULL, NULL) && !error) error = lineno;
            } else if (!error) {
                error = lineno;
            }
        } else {
            char* end = find_chars_or_comment(start, "=:");
            if (*end == '=' || *end == ':') {
                *end = '\0';
                char* name = rstrip(start);
                char* value = lskip(end + 1);
                end = find_chars_or_comment(value, NULL);
                *end = '\0';
                rstrip(value);
                copy(prev_name, name, sizeof prev_name);
                if (!handler(user, section, name, value) && !error) error = lineno;
            } else if (!error) {
                error = lineno;
            }
        }
    }
    return error;
}
