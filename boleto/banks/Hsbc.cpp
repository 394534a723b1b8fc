/*
 * Builds the own-number field, the barcode's free field and the CNAB 400 records for HSBC, with
 * the title's wallet choosing the form. For CSB, MontarCampoNossoNumero joins agreement and number
 * and adds one digit, and both the free field and the remittance detail reuse that result. Other
 * wallets print the number with the three-character suffix of CalcularDigitoVerificador. The
 * remittance methods gather values by field name and pass them to the Remessa, which builds and
 * stores each line; the detail refuses a title that is not CSB.
 */
#include "boleto/banks/Hsbc.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

bool soDigitos(const QString &texto)
{
    // QChar::isDigit also accepts the decimal digits of other scripts, so the code limit keeps the
    // test to ASCII. Empty text fails too.
    for (QChar c : texto)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return !texto.isEmpty();
}

} // namespace

bool Hsbc::csb(const Titulo &t)
{
    const QString c = t.Carteira().trimmed();
    return c == u"CSB" || c == u"1";
}

QString Hsbc::dataJuliana(const QDate &data)
{
    // An invalid date gives four zeros, so the field keeps its width. For 2023-12-31 the result is
    // "3653": day 365, then the 3 of 2023.
    if (!data.isValid())
        return QStringLiteral("0000");
    return QString::number(data.dayOfYear()).rightJustified(3, u'0') + QString::number(data.year() % 10);
}

int Hsbc::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &, const QString &) const
{
    const QString c = carteira.trimmed();
    if (c.isEmpty())
        throw Error(QStringLiteral("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
    // Each title by its own wallet: a CSB title does not shrink the CNR ones after it.
    return c == u"CSB" || c == u"1" ? 5 : perfil().TamanhoMaximoNossoNum;
}

QString Hsbc::CalcularDigitoVerificador(const Titulo &t) const
{
    // The suffix is d1, a fixed 4 and d2. d1 is taken over the thirteen digits; d2 is taken over a
    // sum, so it also depends on the beneficiary code and the due date.
    const QString n = t.NossoNumero().right(13).rightJustified(13, u'0');
    const int d1 = digitoModulo11Ate(n, 9);
    const QString codigo = cedente().CodigoCedente.trimmed();
    // The code is added as a number below, so letters or an empty code would spoil the sum.
    // Fifteen digits at most keep both large addends, and their total, well inside qint64.
    if (!soDigitos(codigo) || codigo.size() > 15)
        throw Error(QStringLiteral("O código do beneficiário (\"%1\") deve ter só dígitos para o nosso número do %2 "
                                   "na carteira CNR do HSBC.")
                        .arg(cedente().CodigoCedente, t.identificacao()));
    // Were d1 5 for number 1234567890123, the first addend would be 123456789012354. Code 1234567
    // and due date 01/02/24, read as 10224, bring the sum to 123456790257145, from which d2 is
    // taken. A title without a due date adds 0.
    const qint64 soma = (n + QString::number(d1) + u'4').toLongLong() + codigo.toLongLong()
                        + (t.Vencimento().isValid() ? t.Vencimento().toString(QStringLiteral("ddMMyy")).toLongLong() : 0);
    return QString::number(d1) + u'4' + QString::number(digitoModulo11Ate(QString::number(soma), 9));
}

QString Hsbc::MontarCampoNossoNumero(const Titulo &t) const
{
    if (!csb(t))
        return t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
    const QString numero = t.NossoNumero();
    // More than five digits are taken as agreement and number already joined, and the last ten are
    // kept. Otherwise the agreement goes in front: "123" and "00045" give "0012300045". The digit
    // added next makes eleven positions.
    const QString base = numero.size() > 5 ? numero.right(10) : zeros(cedente().Convenio.trimmed(), 5) + numero.right(5);
    return base.right(10) + QString::number(digitoModulo11Ate(base, 7));
}

QString Hsbc::MontarCampoCodigoCedente(const Titulo &t) const
{
    const Cedente &c = cedente();
    return csb(t) ? c.Agencia() + u'-' + c.CodigoCedente : c.CodigoCedente;
}

QString Hsbc::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const QString carteira = t.Carteira().trimmed();
    const Cedente &c = cedente();
    // CNR fills 25 positions as 7 + 13 + 4 + 1: code, number, due date by day of the year, and a
    // fixed 2.
    if (carteira == u"CNR" || carteira == u"2")
        return zeros(c.CodigoCedente.trimmed(), 7) + t.NossoNumero().right(13).rightJustified(13, u'0')
               + dataJuliana(t.Vencimento()) + u'2';
    // CSB also makes 25, as 11 + 4 + 5 + 2 + 3. The eleven are the printed number with its digit,
    // so a change to that field also changes the barcode.
    if (carteira == u"CSB" || carteira == u"1")
        return MontarCampoNossoNumero(t).rightJustified(13, u'0').right(11) + zeros(digitos(c.Agencia()), 4)
               + zeros(digitos(c.Conta()), 5) + zeros(digitos(c.ContaDigito), 2) + QStringLiteral("001");
    throw Error(QStringLiteral("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
}

void Hsbc::GerarRegistroHeader400(int, Remessa &r)
{
    const Cedente &c = cedente();
    // The account and its digit go in as one value. The remittance number received by the method
    // is not used.
    const Valores v{
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("conta"), digitos(c.Conta()) + c.ContaDigito},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("data_geracao"), r.agora().date()},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Hsbc::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // The detail has room for the CSB own number only.
    if (!csb(t))
        throw Error(QStringLiteral("A remessa CNAB 400 do HSBC só leva títulos da carteira CSB; o %1 é da carteira "
                                   "\"%2\".")
                        .arg(t.identificacao(), t.Carteira()));
    const QString movimento = movimento400Comum(t.OcorrenciaOriginal.Tipo);
    static const QHash<QString, QString> especies{
        {QStringLiteral("DP"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("DS"), QStringLiteral("10")}, {QStringLiteral("SD"), QStringLiteral("08")},
        {QStringLiteral("CE"), QStringLiteral("09")}, {QStringLiteral("PD"), QStringLiteral("98")}};
    // A kind missing from the table sends its own first two characters, so a title that already
    // holds a code such as "05" passes through unchanged.
    const QString especie = especies.value(t.EspecieDoc.trimmed(), t.EspecieDoc.trimmed().left(2));

    auto centavos = [](double v) { return QString::number(qint64(std::nearbyint(v * 100))); };
    // This block of 13 positions changes meaning with the movement and the first instruction. It
    // stays zeros when there is neither a rebate to send nor a fine, or when the instruction is
    // none of those tested below.
    QString bloco = QString(13, u'0');
    const qint64 diasMora = t.DataMoraJuros.isValid() ? std::abs(t.Vencimento().daysTo(t.DataMoraJuros)) : 0;
    if ((movimento == u"04" || movimento == u"05") && t.ValorAbatimento > Currency()) {
        // A rebate takes the whole block in cents: 12.34 becomes "0000000001234". It is tested
        // first, so the fine is left out of such a record.
        bloco = QString::number(t.ValorAbatimento.roundedHalfEven(2).raw() / (Currency::Scale / 100)).rightJustified(13, u'0');
    } else if (t.PercentualMulta > 0) {
        const QString instrucao = t.Instrucao1.trimmed();
        const double multa = t.ValorDocumento().toDouble() * t.PercentualMulta / 100.0;
        const QString percentual = centavos(t.PercentualMulta).rightJustified(4, u'0');
        // Each form must add up to 13: date 6 + percentage 4 + 3 blanks, amount 10 + days 3,
        // amount 10 + "000", or 6 blanks + percentage 4 + days 3. A fine of 2% on 1000.00 under
        // instruction 24 gives "0000002000000".
        if (instrucao == u"15" || instrucao == u"16")
            bloco = (t.DataMoraJuros.isValid() ? t.DataMoraJuros.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"))
                    + percentual + QStringLiteral("   ");
        else if (instrucao == u"22")
            bloco = centavos(multa).rightJustified(10, u'0') + diasDoCampo(diasMora, 3, QStringLiteral("dias para juros"), t);
        else if (instrucao == u"24")
            bloco = centavos(multa).rightJustified(10, u'0') + QStringLiteral("000");
        else if (instrucao == u"73" || instrucao == u"74")
            bloco = QString(6, u' ') + percentual + diasDoCampo(diasMora, 3, QStringLiteral("dias para juros"), t);
        // rightJustified pads but does not cut, so a percentage of 100.00 becomes "10000" and the
        // block reaches 14. Stopping here keeps the fields after it in their columns.
        if (bloco.size() != 13)
            throw Error(QStringLiteral("A multa do %1 não cabe no registro do HSBC.").arg(t.identificacao()));
    }
    const QString cep = cepDoRegistro(s.CEP, t);
    const QDate desconto = t.DataDesconto.isValid() && t.DataDesconto >= QDate(2000, 1, 1) ? t.DataDesconto : QDate();
    Valores v = valoresDoTitulo(t);
    // These entries replace those of the same name from valoresDoTitulo. The postal code is split
    // after its fifth digit, and the protest days stay blank when the title has no valid protest
    // date.
    v.insert({
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("conta"), digitos(c.Conta()) + c.ContaDigito},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), digitos(MontarCampoNossoNumero(t))},
        {QStringLiteral("data_desconto"), desconto},
        {QStringLiteral("movimento"), movimento},
        {QStringLiteral("especie"), especie},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), t.Instrucao2.trimmed()},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("bloco_multa"), bloco},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : s.pessoa == Pessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99")},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), s.Logradouro + s.Numero + s.Complemento},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cep_sacado"), cep.left(5)},
        {QStringLiteral("sufixo_cep_sacado"), cep.mid(5)},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("banco_emite"), c.responEmissao != ResponEmissao::tbCliEmite ? QStringLiteral("S") : QString()},
        {QStringLiteral("dias_protesto"), t.DataProtesto().isValid() ? diasDoCampo(t.Vencimento().daysTo(t.DataProtesto()), 2, QStringLiteral("dias de protesto"), t) : QString()},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

} // namespace vx::boleto
