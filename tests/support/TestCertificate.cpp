#include "tests/support/TestCertificate.h"

#include "fiscal/dfe/crypto/Certificado.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>

namespace vx::test {

namespace {
void run(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error("openssl failed: " + p.readAllStandardError().toStdString());
}
} // namespace

const TestCertificate &testCertificate(bool legacy, int days)
{
    static std::map<std::pair<bool, int>, TestCertificate> cache;
    auto key = std::make_pair(legacy, days);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("k.pem")), crt = dir.filePath(QStringLiteral("c.pem")),
                  p12 = dir.filePath(QStringLiteral("c.p12"));
    TestCertificate c;
    c.cnpj = QStringLiteral("11222333000181");
    c.password = "senha-de-teste";
    QStringList req = {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyFile,
                       QStringLiteral("-out"), crt, QStringLiteral("-subj"),
                       QStringLiteral("/C=BR/O=ICP-Brasil/CN=LOJA TESTE LTDA:") + c.cnpj};
    if (days > 0)
        req << QStringLiteral("-days") << QString::number(days);
    else
        req << QStringLiteral("-not_before") << QStringLiteral("20200101000000Z") << QStringLiteral("-not_after")
            << QStringLiteral("20200201000000Z");
    run(req);
    QStringList exp = {QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"), keyFile,
                       QStringLiteral("-in"), crt, QStringLiteral("-out"), p12, QStringLiteral("-passout"),
                       QStringLiteral("pass:") + QString::fromLatin1(c.password)};
    if (legacy)
        exp << QStringLiteral("-legacy");
    run(exp);
    QFile f(p12);
    f.open(QIODevice::ReadOnly);
    c.pkcs12 = f.readAll();
    return cache.emplace(key, c).first->second;
}

using vx::dfe::CertificadoA1;

std::shared_ptr<const CertificadoA1> testSigningCertificate()
{
    static const std::shared_ptr<const CertificadoA1> cert = [] {
        const TestCertificate &t = testCertificate();
        QByteArray senha = t.password;
        return std::make_shared<const CertificadoA1>(CertificadoA1::carregar(t.pkcs12, senha));
    }();
    return cert;
}

} // namespace vx::test
