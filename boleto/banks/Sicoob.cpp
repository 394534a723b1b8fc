/*
 * Computes the own-number digit, prints and encodes the number with it, and turns titles into CNAB
 * 240 segments or a CNAB 400 detail. The digit is the shared piece: the printed number, the
 * barcode and both record layouts depend on CalcularDigitoVerificador, so a change there reaches
 * all of them. The title methods collect named values in a map, the common ones first and the
 * bank's own after them, and hand it to Remessa for the lines. The CNAB 240 path also rewrites the
 * payer's kind of person in the title it receives.
 */
#include "boleto/banks/Sicoob.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <QRegularExpression>

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// Text that is empty or not a number gives 0 instead of an error; "09" reads as 9.
int comoInteiro(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The digit is computed over these fields; a character that is not a digit
// there would make another number than the bank's.
void exigirDigitos(const QString &valor, const QString &campo)
{
    // An empty value passes, as the loop has nothing to reject; the digit is then computed over
    // its padding.
    for (QChar c : valor)
        if (c < u'0' || c > u'9')
            throw Error(QStringLiteral("Sicoob: o campo %1 (\"%2\") do beneficiário deve ter só dígitos para o "
                                       "cálculo do dígito do nosso número.")
                            .arg(campo, valor));
}

} // namespace

QString Sicoob::semZerosAEsquerda(const QString &numero)
{
    // The bound stops one short of the end, so "0021" gives "21" and "000" gives "0". For an empty
    // string it is -1, and the loop does not run because qsizetype is signed.
    qsizetype i = 0;
    while (i < numero.size() - 1 && numero.at(i) == u'0')
        ++i;
    return numero.mid(i).trimmed();
}

int Sicoob::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &, const QString &) const
{
    // Compared as a number, so "9" and "09" both give nine places. Other wallets, an empty one
    // included, give seven.
    return comoInteiro(carteira) == 9 ? 9 : 7;
}

// Weighs 21 digits by position: agency (4), beneficiary code (10) and own number (7). For agency
// "0001", code "1" and number "2" the nonzero places 3, 13 and 20 have weights 7, 1 and 3, so the
// sum is 7 + 1 + 6 = 14, the remainder 3 and the digit 11 - 3 = 8.
QString Sicoob::CalcularDigitoVerificador(const Titulo &t) const
{
    const Cedente &c = cedente();
    // Checked before the sum because digitValue() returns -1 for a character that is not a digit,
    // which would lower the sum without any error.
    exigirDigitos(c.Agencia(), QStringLiteral("Agência"));
    exigirDigitos(c.CodigoCedente, QStringLiteral("Código do beneficiário"));
    // The widths must stay fixed: the weight follows the position in the joined text, so one
    // character more or less in a field shifts the weights of what comes after it.
    const QString texto = zeros(c.Agencia(), 4).left(4) + zeros(c.CodigoCedente, 10).left(10)
                          + zeros(semZerosAEsquerda(t.NossoNumero()), 7).left(7);
    static const int pesos[] = {3, 1, 9, 7};
    int soma = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        soma += texto.at(i).digitValue() * pesos[i % 4];
    const int digito = 11 - soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit; both become "0".
    return digito >= 10 ? QStringLiteral("0") : QString::number(digito);
}

// Joins wallet (1), agency (4) and a part of 20 digits into the 25 of the free field. The part is
// 9 + 9 + 2 for wallet "9" and 2 + 7 + 8 + 3 for the others, so a change to one width must be made
// up by another.
QString Sicoob::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const QString carteira = t.Carteira();
    // The comparison is exact: "01" is refused here although CalcularTamMaximoNossoNumero would
    // read it as 1.
    if (carteira != u"1" && carteira != u"3" && carteira != u"9")
        throw Error(QStringLiteral("Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\"."));
    const Cedente &c = cedente();
    const QString n = semZerosAEsquerda(t.NossoNumero()) + CalcularDigitoVerificador(t);
    QString parte;
    if (carteira == u"9") {
        // The transmission code takes the place of the beneficiary code in wallet "9", which falls
        // back to the latter when none is set.
        const QString codigo = c.CodigoTransmissao.isEmpty() ? c.CodigoCedente : c.CodigoTransmissao;
        parte = zeros(codigo.trimmed(), 9) + zeros(n.left(9), 9) + zeros(c.Modalidade.trimmed(), 2);
    } else {
        // Number and digit go in together: "21" with digit 8 becomes "00000218". A title without
        // an installment counts as the first, "001".
        parte = zeros(c.Modalidade.trimmed(), 2) + zeros(c.CodigoCedente.trimmed(), 7).left(7) + zeros(n.left(8), 8)
                + zeros(QString::number(std::max(1, t.Parcela())), 3);
    }
    return carteira + zeros(digitos(c.Agencia()), 4) + parte;
}

QString Sicoob::MontarCampoNossoNumero(const Titulo &t) const
{
    const int tamanho = CalcularTamMaximoNossoNumero(t.Carteira(), QString(), QString());
    // Pads to the width of the wallet: number "21" with digit 8 prints as "0000021-8" in wallet
    // "1" and "000000021-8" in wallet "9".
    return zeros(semZerosAEsquerda(t.NossoNumero()), tamanho) + u'-' + CalcularDigitoVerificador(t);
}

QString Sicoob::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    // The last character of the code is shown as its digit: "12345" prints as "1234-5". chopped()
    // may not remove more than the string holds, hence the 0 for an empty code.
    return c.Agencia() + u'/' + c.CodigoCedente.chopped(c.CodigoCedente.isEmpty() ? 0 : 1) + u'-'
           + c.CodigoCedente.right(1);
}

void Sicoob::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    // Inserted after the common header values, so a key present in both takes the value given
    // here.
    v.insert({
        {QStringLiteral("convenio"), c.Convenio},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), primeiro(c.AgenciaDigito, u'0')},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito, u'0')},
        {QStringLiteral("digito_agencia_conta"), primeiro(c.DigitoVerificadorAgenciaConta, u'0')},
    });
    r.adicionarHeaders240(v);
}

void Sicoob::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    Sacado &s = t.sacado;
    // The kind of person follows the length of the document, not what the title says: 11 digits
    // are a CPF, 14 a CNPJ. Fewer than 12, none included, counts as a natural person. The change
    // stays in the title after the call.
    s.pessoa = digitos(s.CNPJCPF).size() < 12 ? Pessoa::pFisica : Pessoa::pJuridica;

    const QString emissao = codigoDeEmissao(t, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"));
    // Interest: the code follows the kind of mora unless one was given, and
    // no value means no interest.
    QString codigoMora = t.CodigoMora();
    // A value per day gives "1" and a monthly rate "2"; the other kinds of interest stay at "0",
    // which also sends a value of zero below.
    if (codigoMora.isEmpty()) {
        codigoMora = QStringLiteral("0");
        if (t.ValorMoraJuros > 0 && t.CodigoMoraJuros == CodigoJuros::cjValorDia)
            codigoMora = QStringLiteral("1");
        else if (t.ValorMoraJuros > 0 && t.CodigoMoraJuros == CodigoJuros::cjTaxaMensal)
            codigoMora = QStringLiteral("2");
    }
    QDate dataMora;
    // Without a positive value the date stays null and even a code given in the title is dropped.
    if (t.ValorMoraJuros > 0)
        dataMora = t.DataMoraJuros;
    else
        codigoMora = QStringLiteral("0");

    QString protesto = QStringLiteral("3");
    int diasProtesto = 0;
    // The negativation code decides first; without one of these three, the kind of days set for
    // protest chooses between working days ("2") and running days ("1").
    switch (t.codigoNegativacao) {
    case CodigoNegativacao::cnProtestarCorrido: protesto = QStringLiteral("1"); break;
    case CodigoNegativacao::cnProtestarUteis: protesto = QStringLiteral("2"); break;
    case CodigoNegativacao::cnNegativar: protesto = QStringLiteral("8"); break;
    default: protesto = t.TipoDiasProtesto() == TipoDiasIntrucao::diUteis ? QStringLiteral("2") : QStringLiteral("1");
    }
    // The day count must come from the same choice as the code, since "8" has a counter of its
    // own. With no days the pair falls back to "3" and 0: working days with 5 give "2" and 5, with
    // 0 they give "3" and 0.
    diasProtesto = protesto == u"8" ? t.DiasDeNegativacao() : t.DiasDeProtesto();
    if (diasProtesto <= 0) {
        protesto = QStringLiteral("3");
        diasProtesto = 0;
    }

    QString mensagem;
    // The lines are joined without a separator. Line breaks are removed because one inside a
    // fixed-width record would split it in two.
    for (const QString &linha : std::as_const(t.Mensagem))
        mensagem += linha;
    mensagem.remove(u'\r');
    mensagem.remove(u'\n');
    QString tipoAvalista = QStringLiteral("0");
    // Type "0" stands for a title without a guarantor's document, whatever kind of person the
    // empty guarantor has.
    if (!s.Avalista.CNPJCPF.isEmpty()) {
        switch (s.Avalista.pessoa) {
        case Pessoa::pFisica: tipoAvalista = QStringLiteral("1"); break;
        case Pessoa::pJuridica: tipoAvalista = QStringLiteral("2"); break;
        case Pessoa::pOutras: tipoAvalista = QStringLiteral("9"); break;
        case Pessoa::pNenhum: tipoAvalista = QStringLiteral(" "); break;
        }
    }
    const QString numero = t.NossoNumero();
    // True for an empty number as well. Such a number is sent as it stands, with no digit added,
    // because a digit over zeros would make it look like an assigned one.
    const bool soZeros = !numero.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // A discount date is sent when there is both an amount and a valid date; the amount goes out
    // whenever it is positive.
    const bool desconto = t.ValorDesconto > Currency() && t.DataDesconto.isValid();
    const bool desconto2 = t.ValorDesconto2 > Currency() && t.DataDesconto2.isValid();
    const bool multa = t.PercentualMulta > 0;
    Valores v = valoresDoTitulo(t);
    // Wallet "9" is sent as "1", and an empty modality as "02". The fine's code is 0 for none, 1
    // for a fixed amount and 2 for a percentage; PercentualMulta carries the figure in both of the
    // last two cases.
    v.insert({
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), primeiro(c.AgenciaDigito, u'0')},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito, u'0')},
        {QStringLiteral("nosso_numero"), soZeros ? numero : MontarCampoNossoNumero(t).remove(u'-')},
        {QStringLiteral("parcela"), std::max(1, t.Parcela())},
        {QStringLiteral("modalidade"), c.Modalidade.trimmed().isEmpty() ? QStringLiteral("02") : c.Modalidade.trimmed()},
        {QStringLiteral("carteira"), t.Carteira() == u"9" ? QStringLiteral("1") : t.Carteira().left(1)},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("distribuicao"), t.carteiraEnvio == CarteiraEnvio::tceCedente ? 2 : 1},
        // The FEBRABAN list up to "DD" 24, and "BDP" 32.
        {QStringLiteral("especie"), t.EspecieDoc == u"BDP" ? QStringLiteral("32") : especieFebraban(t.EspecieDoc, 24)},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("codigo_mora"), codigoMora.left(1)},
        {QStringLiteral("data_mora"), dataMora},
        {QStringLiteral("valor_mora"), codigoMora != u"0" ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("codigo_desconto"), TipoDescontoToString(t.tipoDesconto)},
        {QStringLiteral("data_desconto"), desconto ? t.DataDesconto : QDate()},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(t.ValorDesconto > Currency() ? t.ValorDesconto : Currency())},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesto},
        {QStringLiteral("dias_protesto"), diasProtesto},
        {QStringLiteral("operacao"), digitos(c.Operacao)},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pJuridica ? 2 : 1},
        {QStringLiteral("tipo_inscricao_avalista"), tipoAvalista},
        {QStringLiteral("cnpj_avalista"), digitos(s.Avalista.CNPJCPF)},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("codigo_desconto2"), TipoDescontoToString(t.TipoDesconto2)},
        {QStringLiteral("data_desconto2"), desconto2 ? t.DataDesconto2 : QDate()},
        {QStringLiteral("valor_desconto2"), QVariant::fromValue(t.ValorDesconto2 > Currency() ? t.ValorDesconto2 : Currency())},
        {QStringLiteral("codigo_multa"), !multa ? 0 : t.MultaValorFixo ? 1 : 2},
        {QStringLiteral("data_multa"), multa ? t.DataMulta : QDate()},
        {QStringLiteral("percentual_multa"), multa ? t.PercentualMulta : 0.0},
        {QStringLiteral("data_limite"), t.DataLimitePagto},
        {QStringLiteral("mensagens_s"), mensagem.left(200)},
    });
    inserirSacado(v, s, digitos(s.CEP));
    // One map serves the four segments, so a value needed by several of them is set once.
    r.adicionarSegmentos({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("s")}, v, t);
}

void Sicoob::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), c.AgenciaDigito.left(1)},
        {QStringLiteral("codigo_cedente"), c.CodigoCedente.trimmed()},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("data_arquivo"), r.agora().date()},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    // The header belongs to no title, hence the null pointer.
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Sicoob::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    if (t.Carteira().isEmpty())
        throw Error(QStringLiteral("Carteira Inválida.\r\n"));
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // A kind outside this list is sent as the title has it, through the default of value() below.
    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("ND"), QStringLiteral("11")}, {QStringLiteral("DS"), QStringLiteral("12")}};
    QString mensagem;
    for (const QString &linha : std::as_const(t.Mensagem))
        mensagem += linha.trimmed();
    // Cut to 40 after joining, so a long first line can push out the later ones; the second trim
    // removes a space left at the cut.
    mensagem = mensagem.left(40).trimmed();
    // The stored kind of person is used here, unlike CNAB 240, which derives it from the document.
    // Kinds other than the two below are "99".
    QString tipoSacado = QStringLiteral("99");
    if (s.pessoa == Pessoa::pFisica)
        tipoSacado = QStringLiteral("01");
    else if (s.pessoa == Pessoa::pJuridica)
        tipoSacado = QStringLiteral("02");
    Valores v = valoresDoTitulo(t);
    // The rates are sent as whole numbers, 2.5 as "25000". They are rounded before the cast
    // because a product a hair below the whole number would otherwise lose one unit. The sequence
    // number is taken once, for the title's single detail.
    v.insert({
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), primeiro(c.AgenciaDigito, u'0')},
        {QStringLiteral("digito_agencia_brancos"), c.AgenciaDigito.left(1)},
        {QStringLiteral("conta"), digitos(c.Conta()).right(8)},
        {QStringLiteral("digito_conta"), c.ContaDigito.left(1)},
        {QStringLiteral("seu_numero"), t.SeuNumero.trimmed()},
        {QStringLiteral("nosso_numero"), t.NossoNumero() + CalcularDigitoVerificador(t)},
        {QStringLiteral("parcela"), std::max(1, t.Parcela())},
        {QStringLiteral("emissao"), c.responEmissao == ResponEmissao::tbCliEmite ? 2 : 1},
        {QStringLiteral("modalidade"), c.Modalidade.trimmed()},
        {QStringLiteral("numero_documento"), t.NumeroDocumento.trimmed()},
        {QStringLiteral("especie"), especies.value(t.EspecieDoc.trimmed(), t.EspecieDoc)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? 1 : 0},
        {QStringLiteral("instrucao1"), zeros(t.Instrucao1.trimmed(), 2)},
        {QStringLiteral("instrucao2"), zeros(t.Instrucao2.trimmed(), 2)},
        // Rates with four decimal places.
        {QStringLiteral("mora_taxa"), QString::number(qint64(std::nearbyint(t.ValorMoraJuros * 10000)))},
        {QStringLiteral("multa_taxa"), QString::number(qint64(std::nearbyint(t.PercentualMulta * 10000)))},
        {QStringLiteral("distribuicao"), t.carteiraEnvio == CarteiraEnvio::tceCedente ? 2 : 1},
        {QStringLiteral("data_desconto"), t.DataDesconto},
        {QStringLiteral("tipo_inscricao_sacado"), tipoSacado},
        {QStringLiteral("mensagem"), mensagem},
        {QStringLiteral("dias_protesto"), t.DiasDeProtesto()},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    inserirSacado(v, s, s.Logradouro + u' ' + s.Numero, digitos(s.CEP));
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

} // namespace vx::boleto
