#pragma once
#include <QChar>
#include <QString>

// The text with an access key: a '&' before the `key` letter (either case) that starts a word,
// or else before its first place, and every '&' the text holds doubled so that it shows as it
// is. Without that letter, no access key.
QString WithAccessKey(const QString& text, QChar key);

// The text as it shows: access key marks removed, "&&" read as one '&'.
QString WithoutAccessKey(const QString& text);
