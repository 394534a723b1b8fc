#pragma once

#include "tests/support/TestCertificate.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace vx::test {

// A throwaway ICP-Brasil of the tests, made with OpenSSL in memory once per
// process: a root authority, an intermediate authority under it, and
// end-entity certificates as the ICP-Brasil issues them (the CNPJ in
// otherName 2.16.76.1.3.3 of subjectAltName and after ":" in the common
// name, key usage for digital signature). caFile() holds the root and the
// intermediate, as the trusted file of the system holds the real ones.
class TestIcpBrasil
{
public:
    static const TestIcpBrasil &instance();

    // What a certificate of the tests is made of; every field has the value of
    // an ordinary e-CNPJ.
    struct Pedido
    {
        QString cnpj = QStringLiteral("11222333000181");
        QString cpf;                   // an e-CPF instead (otherName 2.16.76.1.3.1)
        QString nome = QStringLiteral("LOJA TESTE LTDA");
        QDateTime inicio = QDateTime(QDate(2015, 1, 1), QTime(0, 0), Qt::UTC);
        QDateTime fim;                 // invalid: a year from today
        bool autoassinado = false;     // signed by its own key, outside the hierarchy
        bool autoridade = false;       // basicConstraints CA:TRUE
        bool assinaturaDigital = true; // keyUsage digitalSignature
        bool legado = false;           // PKCS#12 with RC2-40 and 3DES
    };
    // Made once per distinct request.
    const TestCertificate &certificado(const Pedido &pedido) const;

    // PEM of the root and the intermediate, in a file that lives as long as the process.
    QString caFile() const { return m_caFile; }
    QString rootPem() const { return m_rootPem; }
    QString intermediatePem() const { return m_interPem; }

    // Writes this process's authorities into the artifacts of `area`
    // ("icp-raiz.pem", "icp-intermediaria.pem"); a failed write fails the test.
    void writeAuthorities(const QString &area) const;
    // Writes a document signed under this hierarchy as an artifact of `area`
    // together with the authorities, so that an outside checker can verify
    // the chain of every signed artifact; returns the document's path.
    QString writeSignedArtifact(const QString &area, const QString &name, const QByteArray &bytes) const;

private:
    TestIcpBrasil();
    // The run's authorities and keys from their file; false when there is none yet.
    bool carregar(const QByteArray &bytes);
    QByteArray gravar() const;
    void gerar();
    struct Data;
    Data *d;
    QString m_caFile;
    QString m_rootPem;
    QString m_interPem;
};

} // namespace vx::test
