#pragma once

#include <QString>
#include <QTemporaryDir>

namespace vx::test {

// Folder where a test leaves the documents that independent tools check
// afterwards: $VENDRIX_TEST_ARTIFACTS/<area>/ (default build/test-artifacts/).
QString artifactDir(const QString &area);
// Writes bytes to artifactDir(area)/name and returns the path.
QString writeArtifact(const QString &area, const QString &name, const QByteArray &bytes);

// The whole file; empty when it cannot be read.
QByteArray readFile(const QString &fileName);

// Points VENDRIX_HOME at a fresh temporary folder for the life of the object
// and restores the previous value afterwards.
class ScopedHome
{
public:
    ScopedHome();
    ~ScopedHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace vx::test
