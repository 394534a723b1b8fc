/*
 * Runs a Python SMTP server as a child process, with certificates that openssl writes into a
 * temporary folder, and reads back what the server recorded there. The constructor goes step by
 * step through certificates, process start and port; a step that fails leaves its reason in m_erro
 * and the later ones are not tried, so erro() is to be read before the rest is used. gravarConta()
 * then points the default mail account at the port obtained. The record file is parsed anew on
 * each call, and the "refused" key splits it into messages and refusals.
 */
#include "tests/support/SmtpStandIn.h"

#include "core/dm/EnviadorDeEmail.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace vx::test {

namespace {

// The server gets this path as an argument and registros() opens it, so both sides have to take it
// from here.
QString recebidos(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("recebidos.jsonl"));
}

} // namespace

SmtpStandIn::SmtpStandIn(Modo modo)
{
    // Works inside m_dir, so the bare file names below land there. False when openssl does not
    // start, outlasts 30 s or ends with a code other than 0.
    const auto run = [&](const QStringList &args) {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(30000) && p.exitCode() == 0;
    };
    QFile ext(m_dir.filePath(QStringLiteral("ext.cnf")));
    if (!ext.open(QIODevice::WriteOnly)) {
        m_erro = ext.errorString();
        return;
    }
    ext.write("subjectAltName=IP:127.0.0.1\n");
    // Closing flushes the text to disk before openssl reads it in the third command.
    ext.close();
    // The order counts: the CA's key and certificate, the server's request, then the signature
    // that needs both. The first failure stops the chain.
    if (!run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
              "-subj", "/CN=Vendrix Test CA"})
        || !run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
                 "/CN=127.0.0.1"})
        || !run({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                 "srv.pem", "-days", "2", "-extfile", "ext.cnf"})) {
        m_erro = QStringLiteral("openssl could not make the stand-in's certificates");
        return;
    }
    m_server.start(QStringLiteral("python3"),
                   {QStringLiteral(VX_SUPPORT_DIR "/smtp_standin.py"), m_dir.filePath(QStringLiteral("srv.pem")),
                    m_dir.filePath(QStringLiteral("srv.key")), recebidos(m_dir),
                    modo == Modo::StartTls ? QStringLiteral("starttls") : QString()});
    // Its first line is the port it got; the limit is only a guard against
    // a hang.
    QDeadlineTimer limite(30000);
    // Ends on a whole line, on the process's end or on the deadline; a piece without its newline
    // keeps it waiting.
    while (!m_server.canReadLine() && m_server.state() != QProcess::NotRunning && !limite.hasExpired())
        m_server.waitForReadyRead(int(std::min<qint64>(limite.remainingTime(), 1000)));
    if (!m_server.canReadLine()) {
        m_erro = QStringLiteral("the SMTP stand-in gave no port (%1): %2%3")
                     .arg(m_server.state() != QProcess::NotRunning ? QStringLiteral("no line within 30 s")
                                                                : QStringLiteral("it ended"),
                          QString::fromUtf8(m_server.readAllStandardOutput()),
                          QString::fromUtf8(m_server.readAllStandardError()));
        return;
    }
    m_porta = QString::fromLatin1(m_server.readLine()).trimmed();
    // toUShort() gives 0 for text that is no number and for one above 65535, such as "70000".
    if (m_porta.toUShort() == 0)
        m_erro = QStringLiteral("the SMTP stand-in gave no port: ") + m_porta;
}

SmtpStandIn::~SmtpStandIn()
{
    // The process has to end before m_dir, which is destroyed after m_server, removes the folder
    // it writes in.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(3000);
    }
}

QString SmtpStandIn::ca() const
{
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

void SmtpStandIn::gravarConta(bool comCA, const QString &senha) const
{
    TEmail conta;
    conta.usuario = QStringLiteral("loja@vendrix.example");
    conta.servidor = QStringLiteral("127.0.0.1");
    conta.porta = m_porta;
    conta.Senha = senha;
    TContaDeEmailPadrao::Gravar(conta, comCA ? ca() : QString());
}

QList<QJsonObject> SmtpStandIn::registros() const
{
    QList<QJsonObject> out;
    QFile f(recebidos(m_dir));
    // A file that cannot be opened, as before the first record, gives an empty list.
    if (f.open(QIODevice::ReadOnly))
        while (!f.atEnd())
            out << QJsonDocument::fromJson(f.readLine()).object();
    return out;
}

QList<QJsonObject> SmtpStandIn::mensagens() const
{
    QList<QJsonObject> out;
    for (const QJsonObject &o : registros())
        if (!o.contains(QStringLiteral("refused")))
            out << o;
    return out;
}

QStringList SmtpStandIn::recusas() const
{
    QStringList out;
    for (const QJsonObject &o : registros())
        if (o.contains(QStringLiteral("refused")))
            out << o.value(QStringLiteral("refused")).toString();
    return out;
}

} // namespace vx::test
