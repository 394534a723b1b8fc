/*
 * Composes the numeric keys of the DPS (42 digits) and of the NFS-e (50 digits), and checks
 * ready-made ones. The composers append zero-padded parts to one string in a fixed order and stop
 * at the first part that does not fit, returning its code and message with Valor still empty. The
 * checkers return the reason for a refusal, or an empty text when the key passes.
 */
#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"

#include "core/util/TextFold.h"

#include <tuple>

namespace vx::nfse::nacional {

using namespace Qt::StringLiterals;

namespace {

// Accepts only the ASCII digits 0 to 9. An empty text passes, so callers that need a length test
// it separately.
bool soDigitos(const QString &t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A part in its place, or the reason it does not fit.
bool caber(const QString &valor, int largura, const QString &nome, QString &destino, TIdentificador &r,
           const QString &codigo)
{
    if (valor.size() > largura) {
        r.Codigo = codigo;
        // The value is inserted last, so a percent sign followed by a digit inside it is not taken
        // for a placeholder.
        r.Mensagem = u"%1 com mais de %2 caracteres: %3"_s.arg(nome).arg(largura).arg(valor);
        return false;
    }
    destino += valor.rightJustified(largura, u'0');
    return true;
}

// Must see the digits before they are padded: afterwards an 11-digit CPF is 14 long too and would
// be given "2".
QString tipoDeInscricao(const QString &digitos) { return digitos.size() == 11 ? u"1"_s : u"2"_s; }

} // namespace

TIdentificador MontarIdDPS(const QString &cidade, const QString &cpfCnpj, const QString &numeroRps,
                           const QString &serieRps)
{
    TIdentificador r;
    const QString doc = vx::TextFold::digitsOnly(cpfCnpj);
    QString chave;
    if (!caber(cidade.trimmed(), 7, u"Código do município"_s, chave, r, u"X128"_s))
        return r;
    chave += tipoDeInscricao(doc);
    // The national layout numbers its series and DPS in digits only.
    for (const auto &[valor, nome, codigo] : {std::tuple{serieRps.trimmed(), u"Série do RPS"_s, u"X128"_s},
                                              std::tuple{numeroRps.trimmed(), u"Número do RPS"_s, u"X127"_s}})
        if (!soDigitos(valor)) {
            r.Codigo = codigo;
            r.Mensagem = u"%1 deve ter só dígitos no padrão nacional: %2"_s.arg(nome, valor);
            return r;
        }
    // The widths add up to 42: city 7, type 1, document 14, series 5, number 15. Series "1" and
    // number "25" end the key with "00001" and "000000000000025".
    if (!caber(doc, 14, u"CPF/CNPJ do prestador"_s, chave, r, u"X128"_s)
        || !caber(serieRps.trimmed(), 5, u"Série do RPS"_s, chave, r, u"X128"_s)
        || !caber(numeroRps.trimmed(), 15, u"Número do RPS"_s, chave, r, u"X127"_s))
        return r;
    r.Valor = chave;
    return r;
}

int DigitoDaChave(const QString &chave49)
{
    // Weights run from 2 to 9 starting at the last digit, then begin again at 2. For a key of
    // zeros ending in "12" the sum is 2*2 + 1*3 = 7, so the digit is 11 - 7 = 4. Remainders 0 and
    // 1 give 0, as 11 and 10 are not single digits. Callers make sure beforehand that the text is
    // all digits.
    int soma = 0, peso = 2;
    for (qsizetype i = chave49.size() - 1; i >= 0; --i) {
        soma += chave49.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

TIdentificador MontarIdNFSe(const QString &cidade, int ambGer, const QString &cpfCnpj, const QString &numeroNFSe,
                            const QDateTime &processamento, qint64 numeroDFe)
{
    TIdentificador r;
    const QString doc = vx::TextFold::digitsOnly(cpfCnpj);
    QString chave;
    if (!caber(cidade.trimmed(), 7, u"Código do município"_s, chave, r, u"X128"_s))
        return r;
    chave += QString::number(ambGer) + tipoDeInscricao(doc);
    if (!caber(doc, 14, u"CPF/CNPJ do prestador"_s, chave, r, u"X128"_s)
        || !caber(numeroNFSe.trimmed(), 13, u"Número da NFS-e"_s, chave, r, u"X128"_s))
        return r;
    chave += processamento.toString(u"yyMM"_s);
    if (!caber(QString::number(numeroDFe), 9, u"Número do DF-e"_s, chave, r, u"X128"_s))
        return r;
    // Catches what the width checks let through: an invalid date adds no "yyMM" and leaves 45
    // characters, a two-character `ambGer` makes 50, and a negative DF-e number brings in a minus
    // sign. The 49 are 7 + 1 + 1 + 14 + 13 + 4 + 9.
    if (chave.size() != 49 || !soDigitos(chave)) {
        r.Codigo = u"X128"_s;
        r.Mensagem = u"Chave da NFS-e com partes que não são números: %1"_s.arg(chave);
        return r;
    }
    r.Valor = chave + QString::number(DigitoDaChave(chave));
    return r;
}

QString MotivoDaChaveInvalida(const QString &chave)
{
    if (chave.isEmpty())
        return u"Chave da NFSe não informada."_s;
    // Has to come before the check digit, which reads position 49 and counts on digits throughout.
    // Nothing is trimmed, so a surrounding space is refused.
    if (chave.size() != 50 || !soDigitos(chave))
        return u"Chave da NFSe inválida: %1 (são 50 dígitos)."_s.arg(chave);
    if (DigitoDaChave(chave.left(49)) != chave.at(49).digitValue())
        return u"Chave da NFSe inválida: %1 (dígito verificador não confere)."_s.arg(chave);
    return {};
}

QString MotivoDoIdDPSInvalido(const QString &id)
{
    if (id.isEmpty())
        return u"Id da DPS não informado."_s;
    // Only the shape is tested, since this key carries no check digit: 3 letters plus 42 digits
    // make 45, and "dps" in lower case is refused.
    if (id.size() != 45 || !id.startsWith(u"DPS"_s) || !soDigitos(id.mid(3)))
        return u"Id da DPS inválido: %1 (são \"DPS\" e 42 dígitos)."_s.arg(id);
    return {};
}

} // namespace vx::nfse::nacional
