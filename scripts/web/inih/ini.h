/* The part of inih's interface the game uses, for web builds made where Debian's libinih
   source package cannot be fetched. Same calls, same callback, same return values. */
#ifndef INI_H
#define INI_H

#ifdef __cplusplus
extern "C" {
#endif

/* Called once per "name=value" (or "name: value") and, with name and value NULL, once at the
   start of each section. Returns nonzero on success. */
typedef int (*ini_handler)(void* user, const char* section, const char* name, const char* value);

/* Parses an INI text. Returns 0 on success, else the line number of the first error (a line
   that is neither a section, a pair, a comment nor blank) or of the first refused pair. */
int ini_parse_string(const char* string, ini_handler handler, void* user);

#ifdef __cplusplus
}
#endif

#endif
