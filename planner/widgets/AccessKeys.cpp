/*
 * Adds and removes the '&' marks that Qt uses for access keys in captions.
 */
#include "planner/widgets/AccessKeys.h"

QString WithAccessKey(const QString& text, QChar key) {
    // The key at the start of a word reads best; otherwise its first place.
    qsizetype at = -1;
    // Example: "Go back" with key 'b' marks index 3, a word start, giving "Go &back"; "Abba" has
    // no word-start 'b', so the first one at index 1 gives "A&bba".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].toLower() == key.toLower()) {
            const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
            if (wordStart || at < 0) {
                at = i;
            }
            if (wordStart) {
                break;
            }
        }
    }
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            out += QStringLiteral("&&");
            continue;
        }
        if (i == at) {
            out += QLatin1Char('&');
        }
        out += text[i];
    }
    return out;
}

QString WithoutAccessKey(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A '&' followed by another character is skipped and that character kept, so "&&" yields
        // one '&'; a trailing '&' stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}
