#include "planner/widgets/AccessKeys.h"

QString WithAccessKey(const QString& text, QChar key) {
    QString out;
    bool marked = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('&')) {
            out += QStringLiteral("&&");
            continue;
        }
        if (!marked && c.toLower() == key.toLower()) {
            out += QLatin1Char('&');
            marked = true;
        }
        out += c;
    }
    return out;
}

QString WithoutAccessKey(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}
