#pragma once

#include "core/util/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

namespace vx::dfe {

// The company's A1 certificate, opened from a PKCS#12 file. Files exported
// with the older algorithms (RC2-40, 3DES) open too. The password is used to
// open the file and is wiped from memory at once; it is never kept.
class CertificadoA1
{
public:
    ~CertificadoA1();
    CertificadoA1(CertificadoA1 &&) noexcept;
    CertificadoA1 &operator=(CertificadoA1 &&) noexcept;

    // Raises EVIVoDFeException with a message the user can act on.
    static CertificadoA1 carregar(const QByteArray &pkcs12, QByteArray &senha);
    static CertificadoA1 carregarArquivo(const QString &arquivo, QByteArray &senha);

    QString titular() const;
    // Digits of the holder's CNPJ (or CPF) as ICP-Brasil encodes them (titularICPBrasil).
    QString cnpj() const;
    QDateTime validoAte() const;
    // Raises "Data de Validade do Certificado já expirou: DD/MM/YYYY".
    void verificarValidade(const vx::Clock &clock = vx::SystemClock::instance()) const;
    // Base64 of the DER certificate, as X509Certificate carries it.
    QString certificadoBase64() const;

    // OpenSSL handles (EVP_PKEY*, X509*), for the signer.
    void *chavePrivada() const;
    void *certificado() const;

private:
    CertificadoA1() = default;
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace vx::dfe
