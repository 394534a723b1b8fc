#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace vx {
struct Setting;
}

namespace vx::dfe {

// The file of the certificates of the ICP-Brasil authorities that the
// program trusts (PEM, roots and intermediate authorities one after another,
// as the ITI publishes them). A supplier's document is trusted only when
// its signer chains to one of its roots.
const vx::Setting &SettingRaizesICPBrasil();

// The ICP-Brasil identity of a certificate's holder: the CNPJ of a legal
// entity (otherName 2.16.76.1.3.3 of subjectAltName) or the CPF of a person
// (positions 9 to 19 of otherName 2.16.76.1.3.1); certificates without those
// give the digits after the last ":" of the common name ("NAME:CNPJ").
struct TitularICPBrasil
{
    QString cnpj;
    QString cpf;
    QString nome; // the common name
};
TitularICPBrasil titularICPBrasil(const void *x509);

// Checks a signer's certificate: it chains to a root of the trusted file,
// every certificate of the chain was valid at `momento`, and it is an
// end-entity certificate whose key serves digital signature. Revocation is
// not looked up (no list is kept here).
class CadeiaICPBrasil
{
public:
    struct Resultado
    {
        bool valido = false;
        QString mensagem; // why not, in Portuguese; empty when valido
        QString detalhe;  // OpenSSL's own text, for the log
        TitularICPBrasil titular;
    };
    // `certificadoDer` as X509Certificate carries it, decoded from Base64.
    // `arquivoRaizes` empty: the setting's file.
    static Resultado verificar(const QByteArray &certificadoDer, const QDateTime &momento,
                               const QString &arquivoRaizes = {});
    // The file verificar uses: the given one, else the setting's.
    static QString arquivoEfetivo(const QString &arquivoRaizes);
    // Why `arquivo` cannot serve as the trusted file (missing, or holding
    // no readable certificate), ending with where it is set; empty when it
    // serves.
    static QString problemaDoArquivo(const QString &arquivo);
    // Where a user sets the trusted file, as the messages say it.
    static const QString OndeConfigurar;
};

} // namespace vx::dfe
