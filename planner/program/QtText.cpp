/*
 * Filters text character by character, keeping only printable characters the Windows-1252 check
 * accepts and reporting whether any were dropped.
 */
#include "planner/program/QtText.h"

#include "core/plan/Win1252.h"

#include <QList>

QString KeepWin1252(const QString& text, bool* removed) {
    QString kept;
    bool any = false;
    for (const char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c != 0x7F && quenta::IsWin1252Representable(c)) {
            kept += QString::fromUcs4(&c, 1);
        } else {
            any = true;
        }
    }
    if (removed) {
        *removed = any;
    }
    return kept;
}
