#pragma once

#include "core/util/QtForward.h"

#include <QString>
#include <QStringList>
#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace vx::test {

// Folder where a test leaves the documents that independent tools check
// afterwards: $VENDRIX_TEST_ARTIFACTS/<area>/ (default build/test-artifacts/).
QString artifactDir(const QString &area);
// Writes bytes to artifactDir(area)/name and returns the path.
QString writeArtifact(const QString &area, const QString &name, const QByteArray &bytes);

// The whole file; empty when it cannot be read.
QByteArray readFile(const QString &fileName);
// Writes the bytes over the file; the test fails when it cannot.
void writeFile(const QString &fileName, const QByteArray &bytes);
// What a program (pdftotext, pdfimages…) writes to its standard output; the
// test fails when it does not end within 30 seconds.
QString programOutput(const QString &program, const QStringList &args);

// The offscreen screen of that size (test_main gives 1366 x 768 and
// 1920 x 1080 besides the primary 800 x 600); null when there is none.
QScreen *testScreen(int width, int height);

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

// A port of 127.0.0.1 that refuses every connection for the life of the
// object: it is bound and never listened on, so no other test running at the
// same time can take it (a port closed after a listen can be).
class PortaRecusada
{
public:
    PortaRecusada();
    ~PortaRecusada();
    PortaRecusada(const PortaRecusada &) = delete;
    PortaRecusada &operator=(const PortaRecusada &) = delete;

    quint16 porta() const { return m_porta; }

private:
    int m_fd = -1;
    quint16 m_porta = 0;
};

// A port of 127.0.0.1 for a server that must be told its port before it
// binds (sshd, mosquitto, an SSH client's forward): chosen at random outside
// the kernel's range of ephemeral ports, where no outgoing connection can
// hold it, and free when chosen. Another test may still take it first, so
// the caller tries a new one when its server cannot bind. A server that can
// bind port 0 and tell its port does that instead.
quint16 PortaLivreParaServidor();
// Starts such a server: `iniciar(porta)` starts it on a port of
// PortaLivreParaServidor() and returns empty once it listens, else what the
// server said. When that says another program took the port first, another
// port is tried, five in all. The port the server listens on, or 0 with
// `erro` telling why not.
quint16 IniciarNumaPortaLivre(const std::function<QString(quint16 porta)> &iniciar, QString &erro);

// Whether the private CUPS scheduler of scripts/test is there
// (VENDRIX_TEST_CUPS_SERVER) for a test that prints through a queue.
// Without it the test is skipped, or fails when VENDRIX_TEST_REQUIRE_CUPS
// says the run has one; the caller returns when this is false.
bool HaCupsDeTeste();

} // namespace vx::test
