/*
 * Builds Sofisa's own number, free field and CNAB 400 details in three variants: its own layout,
 * one for Santander and one for Itaú. Each detail starts from the values in `valoresComuns`, then
 * inserts its own under the same or new keys, so a later insert replaces the common value. The
 * finished values go to `adicionarDetalheEMensagem`, which adds the detail and then its message
 * record. Wallet codes pass through one translation, so the check digit base, the free field and
 * the printed text of the first variant agree.
 */
#include "boleto/banks/Sofisa.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// A wallet that does not convert to an integer gives 0, which no case in `carteiraSofisa` matches,
// so such text is kept as typed.
int numeroDaCarteira(const Titulo &t)
{
    return comoNumero(t.Carteira().trimmed()).toInt();
}

// Sofisa's wallets behind the short codes; any other wallet as typed.
QString carteiraSofisa(const Titulo &t, bool comUm)
{
    // `comUm` decides only the short code 1: "121" when true, the typed text when false. Codes 4,
    // 5 and 6 are translated either way, and a wallet already typed as 101 falls to the default
    // and stays 101.
    switch (numeroDaCarteira(t)) {
    case 1: return comUm ? QStringLiteral("121") : t.Carteira().trimmed();
    case 4: return QStringLiteral("101");
    case 5: return QStringLiteral("102");
    case 6: return QStringLiteral("201");
    default: return t.Carteira().trimmed();
    }
}

// An unlisted kind is not refused: it is padded on the left or cut to two characters, so "X" gives
// " X" and "ABC" gives "AB". The lookup is case-sensitive.
QString codigoDaTabela(const QHash<QString, QString> &codigos, const QString &especie)
{
    const auto it = codigos.constFind(especie.trimmed());
    return it != codigos.constEnd() ? it.value() : especie.rightJustified(2, u' ').left(2);
}

// Days from the due date to a later date, in two digits; "00" otherwise.
QString diasDepois(const QDate &data, const Titulo &t, const QString &campo)
{
    // A date equal to the due date also counts as no days, so the subtraction below starts at one
    // day.
    if (!data.isValid() || data <= t.Vencimento())
        return QStringLiteral("00");
    return diasDoCampo(t.Vencimento().daysTo(data), 2, campo, t);
}

// Gives the fine as an integer without a decimal point. A fixed amount is scaled by 100 and a
// percentage by 10000: 2.50 fixed becomes "250" and 2% becomes "20000". Rounding comes before the
// integer conversion, which would otherwise cut a product such as 28.999999 to 28.
QString valorDaMulta(const Titulo &t)
{
    return QString::number(qint64(std::nearbyint(t.PercentualMulta * (t.MultaValorFixo ? 100 : 10000))));
}

// A payer marked neither as a person nor as a company gets "99" instead of an error.
QString tipoDoPagador(const Titulo &t)
{
    switch (t.sacado.pessoa) {
    case Pessoa::pFisica: return QStringLiteral("01");
    case Pessoa::pJuridica: return QStringLiteral("02");
    default: return QStringLiteral("99");
    }
}

// Any date before 2000 becomes a null date, so a placeholder in the discount date does not reach
// the record as a real day.
QDate desde2000(const QDate &data)
{
    return data.isValid() && data >= QDate(2000, 1, 1) ? data : QDate();
}

// The fields the three Sofisa details fill alike.
Valores valoresComuns(const BankRules &banco, const Titulo &t, Remessa &r)
{
    // The sequence number is taken while this list is built, so a caller should call this once per
    // title, after its checks and before the message record is added.
    const Cedente &c = banco.cedente();
    const Sacado &s = t.sacado;
    return {
        {QStringLiteral("tipo_inscricao_cedente"), c.TipoInscricao == Pessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("01")},
        {QStringLiteral("cnpj_cedente"), digitos(c.CNPJCPF())},
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao.trimmed()},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_multa"), t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0")},
        {QStringLiteral("valor_multa"), valorDaMulta(t)},
        {QStringLiteral("dias_multa"), diasDepois(t.DataMulta, t, QStringLiteral("dias da multa (DataMulta)"))},
        {QStringLiteral("movimento"), banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo)},
        {QStringLiteral("numero_documento"), t.NumeroDocumento},
        {QStringLiteral("vencimento"), t.Vencimento()},
        {QStringLiteral("valor_documento"), QVariant::fromValue(t.ValorDocumento())},
        {QStringLiteral("data_documento"), t.DataDocumento},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), t.Instrucao2.trimmed()},
        {QStringLiteral("valor_mora_juros"), QString::number(qint64(std::nearbyint(t.ValorMoraJuros * 100)))},
        {QStringLiteral("data_desconto"), desde2000(t.DataDesconto)},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(t.ValorDesconto)},
        {QStringLiteral("valor_iof"), QVariant::fromValue(t.ValorIOF)},
        {QStringLiteral("valor_abatimento"), QVariant::fromValue(t.ValorAbatimento)},
        {QStringLiteral("tipo_inscricao_sacado"), tipoDoPagador(t)},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), (s.Logradouro + u' ' + s.Numero).trimmed()},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cep_sacado"), cepDoRegistro(s.CEP, t)},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("dias_protesto"), diasDepois(t.DataProtesto(), t, QStringLiteral("dias de protesto (DataProtesto)"))},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
}

// The detail, then the message record of the first five lines.
void adicionarDetalheEMensagem(const QString &registro, const Valores &v, Titulo &t, Remessa &r)
{
    // The detail has to be added first, since its sequence number was already taken and the
    // message record follows it.
    r.adicionarDetalhe(r.montar(registro, v, &t), t);
    acrescentarMensagem69(t, r, t.Mensagem, 0, 5);
}

// A protest after the due date asks for instruction "06" in the first free
// instruction, unless one of them already asks for it.
void instrucaoDeProtesto(const Titulo &t, Valores &v)
{
    // Works on values already filled by `valoresComuns`, so it must run after it. With both
    // instructions empty, "06" goes to `instrucao1`; with "02" in the first and the second empty,
    // it goes to `instrucao2`.
    if (!t.DataProtesto().isValid() || t.DataProtesto() <= t.Vencimento())
        return;
    const QString i1 = t.Instrucao1.trimmed(), i2 = t.Instrucao2.trimmed();
    if (i1 == u"06" || i2 == u"06")
        return;
    v.insert(i1.isEmpty() ? QStringLiteral("instrucao1") : QStringLiteral("instrucao2"), QStringLiteral("06"));
}

} // namespace

// Joins the agency in four digits, the wallet and the own number. Agency 12, wallet 1 and own
// number 0000000123 give "0012" + "121" + "0000000123".
QString Sofisa::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    return zeros(cedente().Agencia().trimmed(), 4) + carteiraSofisa(t, true) + t.NossoNumero();
}

Valores Sofisa::ValoresDoCampoLivre(const Titulo &t) const
{
    Valores v = BankRules::ValoresDoCampoLivre(t);
    // Replaces the wallet with its translated code, so the free field carries the same wallet as
    // the check digit base.
    v.insert(QStringLiteral("carteira"), carteiraSofisa(t, true));
    return v;
}

// Agency 12 with digit 3, wallet 1 and own number 123 print as "00123/121/0000000123-" followed by
// the check digit.
QString Sofisa::MontarCampoNossoNumero(const Titulo &t) const
{
    const Cedente &c = cedente();
    return zeros(c.Agencia(), 4) + zeros(c.AgenciaDigito, 1) + u'/' + zeros(carteiraSofisa(t, true), 3) + u'/'
           + zeros(t.NossoNumero(), 10) + u'-' + CalcularDigitoVerificador(t);
}

QString Sofisa::MontarCampoCarteira(const Titulo &t) const
{
    return zeros(carteiraSofisa(t, true), 3);
}

void Sofisa::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("CH"), QStringLiteral("03")}, {QStringLiteral("LC"), QStringLiteral("04")},
        {QStringLiteral("RC"), QStringLiteral("05")}, {QStringLiteral("AS"), QStringLiteral("08")},
        {QStringLiteral("DS"), QStringLiteral("12")}, {QStringLiteral("CC"), QStringLiteral("31")},
        {QStringLiteral("OU"), QStringLiteral("99")},
    };
    QString carteira;
    // Turns the three-digit wallet back into the one-digit code of the record. A typed 1 becomes
    // 121 and so gives "6", as 201 does; a wallet outside the list gives "1".
    switch (carteiraSofisa(t, true).toInt()) {
    case 102: carteira = QStringLiteral("5"); break;
    case 201:
    case 121: carteira = QStringLiteral("6"); break;
    case 101: carteira = QStringLiteral("4"); break;
    default: carteira = QStringLiteral("1"); break;
    }
    Valores v = valoresComuns(*this, t, r);
    v.insert(QStringLiteral("nosso_numero"), t.NossoNumero().right(10));
    v.insert(QStringLiteral("digito"), CalcularDigitoVerificador(t));
    v.insert(QStringLiteral("codigo_carteira"), carteira);
    v.insert(QStringLiteral("especie"), codigoDaTabela(especies, t.EspecieDoc));
    const QString chave = chaveDaPrimeiraNota(t);
    v.insert(QStringLiteral("chave_nfe"), chave);
    // The layout depends on the invoice key: a title without one uses the plain detail, and one
    // with a key uses the detail that has room for it.
    adicionarDetalheEMensagem(chave.isEmpty() ? QStringLiteral("detalhe1") : QStringLiteral("detalhe1nfe"), v, t, r);
}

// The base here is the own number alone, so agency and wallet do not affect the check digit in
// this variant.
QString SofisaSantander::MontarBaseDigitoNossoNumero(const Titulo &t) const
{
    return t.NossoNumero();
}

Valores SofisaSantander::ValoresDoCampoLivre(const Titulo &t) const
{
    Valores v = BankRules::ValoresDoCampoLivre(t);
    // The free field takes the own number and its check digit as one value.
    v.insert(QStringLiteral("nosso_numero_digito"), t.NossoNumero() + CalcularDigitoVerificador(t));
    v.insert(QStringLiteral("modalidade"), cedente().Modalidade.trimmed());
    return v;
}

QString SofisaSantander::MontarCampoNossoNumero(const Titulo &t) const
{
    return zeros(t.NossoNumero(), 12) + u' ' + CalcularDigitoVerificador(t);
}

// Without an agency digit the assignor code stands alone; with one, agency 1234, digit 5 and code
// 678 give "1234-5/678".
QString SofisaSantander::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    return c.AgenciaDigito.isEmpty() ? c.CodigoCedente : c.Agencia() + u'-' + c.AgenciaDigito + u'/' + c.CodigoCedente;
}

void SofisaSantander::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("DS"), QStringLiteral("06")}, {QStringLiteral("LC"), QStringLiteral("07")},
        {QStringLiteral("BDP"), QStringLiteral("08")}, {QStringLiteral("BCC"), QStringLiteral("19")},
    };
    const Cedente &c = cedente();
    // Passing false keeps a typed 1 as 1. The three-digit wallets then fold to one digit, so 4 and
    // 101 both end as 4, while 121 stays above 9 and is refused. The check runs before
    // `valoresComuns`, so a refused title takes no sequence number.
    int codigo = carteiraSofisa(t, false).toInt();
    codigo = codigo == 101 ? 4 : codigo == 102 ? 5 : codigo == 201 ? 6 : codigo;
    if (codigo > 9)
        throw Error(QStringLiteral("A carteira (Carteira) \"%1\" do %2 não tem código de uma posição no arquivo do "
                                   "Banco Sofisa; use 101, 102 ou 201.")
                        .arg(t.Carteira(), t.identificacao()));
    const QString especie = t.EspecieDoc.trimmed();
    QString documento;
    // Keeps ASCII letters and digits only: "NF-12/3" becomes "NF123". The limit of 128 is needed
    // because `isLetterOrNumber` also accepts accented letters.
    for (QChar ch : t.NumeroDocumento)
        if (ch.unicode() < 128 && ch.isLetterOrNumber())
            documento += ch;

    Valores v = valoresComuns(*this, t, r);
    v.insert(QStringLiteral("nosso_numero"), t.NossoNumero().right(12));
    v.insert(QStringLiteral("digito"), CalcularDigitoVerificador(t));
    v.insert(QStringLiteral("codigo_carteira"), QString::number(codigo));
    v.insert(QStringLiteral("numero_documento"), documento);
    // Only code 5 carries the agency block: agency 12 with digit 3 gives "00123". The other codes
    // leave it empty.
    v.insert(QStringLiteral("bloco_agencia"), codigo == 5 ? zeros(digitos(c.Agencia()) + c.AgenciaDigito, 5) : QString());
    v.insert(QStringLiteral("especie"), especies.value(especie, t.EspecieDoc));
    // Replaces the text in hundredths from `valoresComuns` with the amount itself.
    v.insert(QStringLiteral("valor_mora_juros"), t.ValorMoraJuros);
    // The assignor's name takes the place of the guarantor when the title has none.
    v.insert(QStringLiteral("avalista_ou_cedente"),
             t.sacado.Avalista.NomeAvalista.isEmpty() ? c.Nome : t.sacado.Avalista.NomeAvalista);
    instrucaoDeProtesto(t, v);
    const QString chave = chaveDaPrimeiraNota(t);
    v.insert(QStringLiteral("chave_nfe"), chave);
    adicionarDetalheEMensagem(chave.isEmpty() ? QStringLiteral("detalhe1") : QStringLiteral("detalhe1nfe"), v, t, r);
}

// Names the `BankRules` version explicitly, so a header override in a class between the two would
// not run.
void SofisaItau::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    BankRules::GerarRegistroHeader400(numeroRemessa, r);
}

void SofisaItau::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("CH"), QStringLiteral("03")}, {QStringLiteral("LC"), QStringLiteral("04")},
        {QStringLiteral("RC"), QStringLiteral("05")}, {QStringLiteral("AP"), QStringLiteral("08")},
        {QStringLiteral("DS"), QStringLiteral("12")}, {QStringLiteral("99"), QStringLiteral("99")},
    };
    // Checks the typed wallet, not the translated one, and does so before a sequence number is
    // taken.
    if (numeroDaCarteira(t) != 109)
        throw Error(QStringLiteral("Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4)."));
    Valores v = valoresComuns(*this, t, r);
    // Keeps the last 13 digits and fills shorter numbers with zeros: 123 becomes "0000000000123".
    v.insert(QStringLiteral("nosso_numero"), zeros(t.NossoNumero().right(13), 13));
    v.insert(QStringLiteral("especie"), codigoDaTabela(especies, t.EspecieDoc));
    instrucaoDeProtesto(t, v);
    const QString chave = chaveDaPrimeiraNota(t);
    // This variant has a single detail layout, so a missing invoice key is written as 44 zeros
    // instead of selecting another record.
    v.insert(QStringLiteral("chave_nfe"), chave.isEmpty() ? QString(44, u'0') : chave);
    adicionarDetalheEMensagem(QStringLiteral("detalhe1"), v, t, r);
}

} // namespace vx::boleto
