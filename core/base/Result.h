#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace glyphor {

// A message about one file. The editor shows `text` as it stands (its wording is fixed);
// a front end that prints many messages asks for `named()`, which names the file exactly
// once: `text` either names it already or is prefixed with it.
struct Message
{
    QString text;
    QString file;          // the file the message is about; empty for none
    bool namesFile = true; // whether `text` already names `file`

    static Message naming(const QString &text) { return {text, {}, true}; }
    static Message about(const QString &file, const QString &text) { return {text, file, false}; }
    QString named() const
    {
        return namesFile || file.isEmpty() ? text : file + QStringLiteral(": ") + text;
    }
};

// The outcome of a fallible operation: a value, or the message of its failure; warnings
// either way. A failed operation has changed nothing.
template <typename T> class Result
{
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Message error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return *value_; }
    T &value() { return *value_; }
    const T *operator->() const { return &*value_; }
    const Message &error() const { return error_; }
    const QList<Message> &warnings() const { return warnings_; }
    void warn(Message warning) { warnings_.append(std::move(warning)); }

private:
    std::optional<T> value_;
    Message error_;
    QList<Message> warnings_;
};

struct Done
{
};

// An operation with nothing to hand back but success.
using Status = Result<Done>;
inline Status success()
{
    return Done{};
}

} // namespace glyphor
