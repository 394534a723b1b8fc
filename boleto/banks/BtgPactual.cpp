/*
 * Builds BTG Pactual's printed own number, bar code free field and CNAB 240 title segments. The
 * methods keep no state of their own: they read the beneficiary from cedente() and the rest from
 * the title passed in. carteira() is the shared gate for the wallet, called with width 2 for the
 * free field and 3 for the printed number. GerarRegistroTransacao240 works out each code first,
 * gathers them in one map of named values, and then hands Remessa that map with the list of
 * segments to write.
 */
#include "boleto/banks/BtgPactual.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <algorithm>
#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// The position in this list is the code sent to the bank, so the order is data: CH is "01", DM
// "02" and BDA, the 33rd, "33". Sorting the list or inserting in the middle would change the code
// of every later kind; a new kind goes at the end.
const QStringList &especies()
{
    static const QStringList lista{
        QStringLiteral("CH"),  QStringLiteral("DM"),  QStringLiteral("DMI"), QStringLiteral("DS"),  QStringLiteral("DSI"),
        QStringLiteral("DR"),  QStringLiteral("LC"),  QStringLiteral("NCC"), QStringLiteral("NCE"), QStringLiteral("NCI"),
        QStringLiteral("NCR"), QStringLiteral("NP"),  QStringLiteral("NPR"), QStringLiteral("TM"),  QStringLiteral("TS"),
        QStringLiteral("NS"),  QStringLiteral("RC"),  QStringLiteral("FAT"), QStringLiteral("ND"),  QStringLiteral("AP"),
        QStringLiteral("ME"),  QStringLiteral("PC"),  QStringLiteral("NF"),  QStringLiteral("DD"),  QStringLiteral("CPR"),
        QStringLiteral("WAA"), QStringLiteral("DAE"), QStringLiteral("DAM"), QStringLiteral("DAU"), QStringLiteral("EC"),
        QStringLiteral("CCC"), QStringLiteral("DPD"), QStringLiteral("BDA"),
    };
    return lista;
}

// The code is the index plus one, in two digits: FAT sits at index 17 and gives "18". A kind not
// in the list, or an empty one, gives "99".
QString especieBtg(const QString &especie)
{
    const qsizetype i = especies().indexOf(maiusculasAscii(especie));
    return i < 0 ? QStringLiteral("99") : QString::number(i + 1).rightJustified(2, u'0');
}

// value() yields an empty string past the end of the list, so a missing line becomes 40 blanks and
// the lines after it keep their positions. Longer lines are cut at 40.
QString linhaDaMensagem(const QStringList &mensagem, int i)
{
    return mensagem.value(i).left(40).leftJustified(40, u' ');
}

// Lines 1 and 2 (80 positions) or 3 to 7 (200).
QString blocoDeMensagem(const QStringList &mensagem, int bloco)
{
    if (mensagem.isEmpty())
        return QString(80, u' ');
    QString texto;
    // The upper bounds are exclusive. A line past the seventh belongs to neither block and is not
    // sent.
    const int de = bloco == 1 ? 0 : 2, ate = bloco == 1 ? 2 : 7;
    for (int i = de; i < ate; ++i)
        texto += linhaDaMensagem(mensagem, i);
    return texto;
}

// A null date must still fill its eight positions, hence the zeros.
QString dataOuZeros(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

} // namespace

// The limit applies to the number, not to the text as typed, because leading zeros disappear in
// the conversion: "017" becomes 17 and fits width 2, while 117 is refused there. An empty,
// negative or non-numeric wallet throws.
QString BtgPactual::carteira(const Titulo &t, int largura) const
{
    bool ok = false;
    const qint64 n = t.Carteira().trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        throw Error(QStringLiteral("O %1 não pode ser gerado: a carteira (Carteira) \"%2\" do BTG Pactual deve ser um número.")
                        .arg(t.identificacao(), t.Carteira()));
    const QString texto = QString::number(n);
    if (texto.size() > largura)
        throw Error(QStringLiteral("O %1 não pode ser gerado: a carteira (Carteira) \"%2\" deve ter até %3 dígitos.")
                        .arg(t.identificacao(), t.Carteira())
                        .arg(largura));
    return texto.rightJustified(largura, u'0');
}

// The digit is 11 minus the remainder of the weighted sum. Remainders 0 and 1 would give 11 and
// 10, which do not fit one position, so they become "0" and "P". A sum of 40 leaves 7 and gives
// "4".
QString BtgPactual::ObterDigitoFinalModulo(const CalcDigito &modulo) const
{
    const int resto = modulo.SomaDigitos % 11;
    if (resto == 1)
        return QStringLiteral("P");
    return resto == 0 ? QStringLiteral("0") : QString::number(11 - resto);
}

// With a four-digit agency and an eleven-digit own number the parts make 4 + 2 + 11 + 7 + 1 = 25
// positions, the length of a bar code's free field. right(7) shortens a longer account but does
// not pad a shorter one.
QString BtgPactual::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    return c.Agencia() + carteira(t, 2) + t.NossoNumero() + c.Conta().right(7) + u'0';
}

// Wallet 1 with own number 12345678901 prints as "001/12345678901-" followed by the check digit.
QString BtgPactual::MontarCampoNossoNumero(const Titulo &t) const
{
    return carteira(t, 3) + u'/' + t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
}

QString BtgPactual::MontarCampoCodigoCedente(const Titulo &) const
{
    return cedente().Agencia().right(4) + u'/' + cedente().CodigoCedente;
}

// The headers carry the agreement as typed, left-aligned among blanks.
QString BtgPactual::DefineCampoConvenio(int) const
{
    return cedente().Convenio.trimmed();
}

// The bank takes a beneficiary without an agency digit: a blank, not a zero.
QString BtgPactual::DefineDigitoAgencia() const
{
    return cedente().AgenciaDigito.trimmed();
}

void BtgPactual::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    carteira(t, 2); // a wallet that is not a number stops the title before any segment

    const QString movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    const bool mora = t.ValorMoraJuros > 0;
    // A mora code typed on the title wins over the derived one, and only its last character is
    // sent. Without one, the code is "1" when there is a mora amount and "3" when there is none.
    const QString codigoMora = !t.CodigoMora().trimmed().isEmpty() ? t.CodigoMora().trimmed()
                               : mora                              ? QStringLiteral("1")
                                                                   : QStringLiteral("3");
    // A discount needs both an amount and a date to get code "1" or "2". An amount without a date
    // gets "3" and a zeroed date, and no amount gets "0".
    const bool descontoNaData = t.ValorDesconto > Currency() && t.DataDesconto.isValid();
    const QString codigoDesconto = descontoNaData ? (t.tipoDesconto == TipoDesconto::tdPercentualAteDataInformada ? QStringLiteral("2")
                                                                                                                   : QStringLiteral("1"))
                                   : t.ValorDesconto > Currency() ? QStringLiteral("3")
                                                                  : QStringLiteral("0");
    // The comparison is strict, so a protest date equal to the due date counts as no protest: code
    // "3" with zero days.
    const bool protesto = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento();
    QString diasBaixa = QStringLiteral("000");
    if (movimento == u"01") {
        // A null QDate sorts before any valid one, so std::max picks the date that is set, or the
        // later of the two. With a due date of 10 March and a limit of 9 April the result is "30".
        const QDate d = std::max(t.DataLimitePagto, t.DataBaixa);
        if (d.isValid() && d > t.Vencimento())
            diasBaixa = QString::number(t.Vencimento().daysTo(d));
    }
    QString caracteristica = QStringLiteral("1");
    switch (c.caracTitulo) {
    case CaracTitulo::tcVinculada: caracteristica = QStringLiteral("2"); break;
    case CaracTitulo::tcCaucionada: caracteristica = QStringLiteral("3"); break;
    case CaracTitulo::tcDescontada: caracteristica = QStringLiteral("4"); break;
    case CaracTitulo::tcVendor: caracteristica = QStringLiteral("5"); break;
    default: break;
    }
    auto tipoPessoa = [](Pessoa p) {
        return p == Pessoa::pFisica ? QStringLiteral("1") : p == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9");
    };
    QString endereco = s.Logradouro;
    if (!s.Numero.isEmpty())
        endereco += QStringLiteral(", ") + s.Numero;
    // An empty guarantor document becomes fifteen zeros, the value compared below to send
    // inscription type "0" instead of a person type.
    const QString cnpjAvalista = a.CNPJCPF.leftJustified(15, u'0', true);
    const QString cep = digitos(s.CEP).rightJustified(8, u'0');
    const bool multa = t.PercentualMulta > 0;

    Valores v = valoresDoTitulo(t);
    inserirSacadoCepEmDuasPartes(v, s, endereco.trimmed(), cep);
    // These entries replace any of the same name set by the two calls above, so this step must
    // come after them. The fine travels as an integer with two implied decimals: 2.5 becomes
    // "250".
    v.insert({
        {QStringLiteral("agencia"), c.Agencia()},
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("caracteristica"), caracteristica},
        {QStringLiteral("tipo_carteira"), c.tipoCarteira == TipoCarteira::tctSimples ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("tipo_documento"), c.TipoDocumento == 2 ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("emissao"), c.responEmissao == ResponEmissao::tbBancoEmite ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("distribuicao"), c.identDistribuicao == IdentDistribuicao::tbBancoDistribui ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("especie"), especieBtg(t.EspecieDoc)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("codigo_mora"), codigoMora.right(1)},
        {QStringLiteral("data_mora"), mora ? dataOuZeros(t.DataMoraJuros) : QStringLiteral("00000000")},
        {QStringLiteral("valor_mora"), QVariant::fromValue(Currency::fromDouble(t.ValorMoraJuros))},
        {QStringLiteral("codigo_desconto"), codigoDesconto},
        {QStringLiteral("data_desconto"), descontoNaData ? dataOuZeros(t.DataDesconto) : QStringLiteral("00000000")},
        {QStringLiteral("seu_numero"), t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesto ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("dias_protesto"), protesto ? t.Vencimento().daysTo(t.DataProtesto()) : 0},
        {QStringLiteral("codigo_baixa"), t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento() ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("dias_baixa"), diasBaixa},
        {QStringLiteral("tipo_inscricao_sacado"), tipoPessoa(s.pessoa)},
        {QStringLiteral("tipo_inscricao_avalista"), cnpjAvalista == QString(15, u'0') ? QStringLiteral("0") : tipoPessoa(a.pessoa)},
        {QStringLiteral("cnpj_avalista"), cnpjAvalista},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("codigo_multa"), !multa ? QStringLiteral("0") : t.MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("data_multa"), multa ? dataOuZeros(t.DataMulta) : QStringLiteral("00000000")},
        {QStringLiteral("valor_multa"), QString::number(qint64(std::nearbyint(t.PercentualMulta * 100)))},
        {QStringLiteral("mensagem1"), blocoDeMensagem(t.Mensagem, 1)},
        {QStringLiteral("mensagem2"), blocoDeMensagem(t.Mensagem, 2)},
    });
    // The limit of two lines matches the split in blocoDeMensagem: the first two travel in
    // "mensagem1", the third to the seventh in "mensagem2". Change one and the other must follow.
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q")};
    if (multa || !t.Mensagem.isEmpty())
        segmentos << QStringLiteral("r");
    if (t.Mensagem.size() > 2)
        segmentos << QStringLiteral("s");
    r.adicionarSegmentos(segmentos, v, t);
}

} // namespace vx::boleto
