#pragma once

#include <QDateTime>
#include <QString>

namespace vx::nfse::nacional {

// A built identifier, or why it could not be built: a part longer than its
// place stops the note (code and Portuguese message) instead of being cut,
// since two DPS cut to the same digits would share one id.
struct TIdentificador
{
    QString Valor;
    QString Codigo, Mensagem; // empty when built
    bool Valido() const { return Codigo.isEmpty(); }
};

// The 42-character DPS key: city (7), 1 for a CPF and 2 otherwise, tax id
// (14), series (5) and RPS number (15), each padded with zeros on the left.
// The id of the DPS is "DPS" + the key (45 characters). A series or number
// that is not all digits stops the note as well (X128, X127).
TIdentificador MontarIdDPS(const QString &cidade, const QString &cpfCnpj, const QString &numeroRps,
                           const QString &serieRps);
// The 50-digit NFS-e key: city (7), ambGer (1), kind of tax id (1), tax id
// (14), NFS-e number (13), YYMM of processing (4), DF-e number (9) and the
// modulo-11 check digit.
TIdentificador MontarIdNFSe(const QString &cidade, int ambGer, const QString &cpfCnpj, const QString &numeroNFSe,
                            const QDateTime &processamento, qint64 numeroDFe);
// The check digit over the first 49 digits of a key.
int DigitoDaChave(const QString &chave49);

// Empty when the text is an NFS-e key (50 digits with its check digit),
// else the reason, before it goes into a URL path.
QString MotivoDaChaveInvalida(const QString &chave);
// Empty when the text is a DPS id ("DPS" and 42 digits), else the reason.
QString MotivoDoIdDPSInvalido(const QString &id);

} // namespace vx::nfse::nacional
