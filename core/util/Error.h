#pragma once

#include <QString>
#include <stdexcept>

namespace vx {

// The one exception type of the program's rules. The message is Portuguese
// and meant for the user: screens catch it and show it as it stands.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    Error(const QString &message, const QString &detail)
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail) {}

    QString message() const { return m_message; }
    // Technical detail for the log (a driver's text, a file name); may be empty.
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};

} // namespace vx
