/*
 * Answers dialog requests from queues a test fills beforehand, and records what was asked. While
 * the object lives it is the current dialog service. A box is matched against the standing
 * answers, then the queue, then the default; one that none of them covers fails the test without
 * throwing.
 */
#include "tests/support/DialogSink.h"

#include <gtest/gtest.h>

namespace vx::test {

DialogSink::DialogSink() : m_previous(DialogService::setCurrent(this)) {}

DialogSink::~DialogSink()
{
    DialogService::setCurrent(m_previous);
}

void DialogSink::answer(const QString &buttonCaption)
{
    m_answers.append(buttonCaption);
}

void DialogSink::close()
{
    m_answers.append(std::nullopt);
}

void DialogSink::chooseFile(const QString &path)
{
    m_files.append(path);
}

QStringList DialogSink::texts() const
{
    QStringList out;
    for (const DialogRequest &r : m_shown)
        out << r.text;
    return out;
}

// The standing answers, their count, the default answer and the setOpensFiles choice survive this.
void DialogSink::clear()
{
    m_answers.clear();
    m_files.clear();
    m_shown.clear();
    m_saveDialogs.clear();
    m_opened.clear();
}

namespace {

int indexOfButton(const DialogRequest &request, const QString &caption)
{
    // A caption the box does not have records a failure and gives -1, as an unscripted box does.
    const int index = int(request.buttons.indexOf(caption));
    if (index < 0)
        ADD_FAILURE() << "box \"" << request.text.toStdString() << "\" has no button \"" << caption.toStdString()
                      << "\" (it has: " << request.buttons.join(QStringLiteral(", ")).toStdString() << ")";
    return index;
}

} // namespace

int DialogSink::ask(const DialogRequest &request)
{
    const auto standing = m_standing.constFind(request.text);
    if (standing != m_standing.cend()) {
        ++m_standingShown;
        return indexOfButton(request, *standing);
    }
    // Recorded before a reply is looked for, so an unscripted box still appears in shown().
    m_shown.append(request);
    std::optional<QString> reply;
    if (!m_answers.isEmpty()) {
        reply = m_answers.takeFirst();
    } else if (m_default) {
        reply = m_default;
    } else {
        ADD_FAILURE() << "unscripted box: \"" << request.text.toStdString() << "\"";
        return -1;
    }
    // No caption here means close() was scripted, and the box's own escape button is the result.
    if (!reply)
        return request.escapeButton;
    return indexOfButton(request, *reply);
}

QString DialogSink::chooseSaveFile(const QString &caption, const QString &, const QString &)
{
    m_saveDialogs.append(caption);
    if (m_files.isEmpty()) {
        ADD_FAILURE() << "unscripted save dialog: \"" << caption.toStdString() << "\"";
        return {};
    }
    return m_files.takeFirst();
}

bool DialogSink::openExternally(const QString &path)
{
    m_opened.append(path);
    return m_opensFiles;
}

} // namespace vx::test
