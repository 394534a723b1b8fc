/*
 * Builds the numbers and texts of a boleto from one table row per bank. Callers find a row by
 * number or screen entry and take either a stored own number or a new one from NovoNossoNumero.
 * MontarBoleto then checks the account, derives digit and printed number through the row's
 * function pointers, and assembles free field, barcode and typed line, each from the one before.
 * The row also names the instruction lines, which LinhasDeInstrucao turns into text. Nothing here
 * writes to storage; values that do not fit stop the boleto with an Error.
 */
#include "boleto/issue/fixed/BancosDoBoletoFixo.h"

#include "boleto/engine/RotinasDeCobranca.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "boleto/issue/EmissaoDeBoletos.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Texts.h"

using namespace Qt::StringLiterals;

namespace vx::boleto::fixo {

namespace {

QString zeros(const QString &texto, int n) { return FormatarCampoRemessa(texto, n, false, u'0'); }

bool soAlgarismos(const QString &texto)
{
    // Empty text has to fail by itself, since the loop would find nothing wrong with it. The
    // comparison is with '0' to '9' rather than QChar::isDigit, which also accepts digits of other
    // scripts.
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The own number in ten digits, as the Banco do Brasil free field wants it.
QString dezDigitos(const QString &nossoNumero) { return QString::number(nossoNumero.toLongLong()).rightJustified(10, u'0'); }

QString digitoBase9(const QString &nn, const ContaDoBoleto &) { return zeros(CalcModulo11(nn, 9, false), 1); }

// Bank 104 and Banco do Brasil: the agreement before the ten digits.
QString impressoBB(const QString &nn, const QString &, const ContaDoBoleto &c) { return c.contrato + dezDigitos(nn); }
// The wallet goes zero-filled to its two places: blank-padded it would leave
// a blank inside the barcode.
QString livreBB(const BoletoFixo &b, const ContaDoBoleto &c, const QDate &)
{
    // 13 + 10 + 2 = 25 places. The own number is read as a number and padded again, so "00012345"
    // becomes "0000012345"; one longer than ten digits is not cut, and the length check in
    // MontarBoleto refuses the result.
    return zeros(c.contrato, 13) + dezDigitos(b.nossoNumero) + zeros(c.carteira, 2);
}

// The digit covers the host code together with the number, the same digits impressoHsbc puts
// before it.
QString digitoHsbc(const QString &nn, const ContaDoBoleto &c) { return zeros(Modulo11Hsbc(c.cbhost + nn, 7, false), 1); }
QString impressoHsbc(const QString &nn, const QString &d, const ContaDoBoleto &c) { return c.cbhost + nn + d; }
QString livreHsbc(const BoletoFixo &b, const ContaDoBoleto &c, const QDate &)
{
    // The printed number already carries host, number and digit: 10 + 1 places, then agency 4,
    // account with its digit 7, and the closing 3 make 25.
    return b.nossoNumeroImpresso + zeros(c.agencia, 4) + ZerosAEsquerda(c.conta + c.digConta, 7) + u"001"_s;
}

// The digit, the printed number and the free field all take the wallet from here, so wallet "9" is
// "09" in the three of them; padding it differently in one would make the digit disagree with the
// barcode.
QString carteiraBradesco(const ContaDoBoleto &c) { return zeros(c.carteira, 2); }
QString digitoBradesco(const QString &nn, const ContaDoBoleto &c)
{
    const QString d = Modulo11Bradesco(carteiraBradesco(c) + nn, 7, false);
    // A remainder result of "10" does not fit the single place of the digit, so it is stored and
    // printed as the letter P.
    return d == u"10"_s ? u"P"_s : d;
}
QString impressoBradesco(const QString &nn, const QString &d, const ContaDoBoleto &c)
{
    return carteiraBradesco(c) + u'/' + nn + u'-' + d;
}
QString livreBradesco(const BoletoFixo &b, const ContaDoBoleto &c, const QDate &)
{
    // 4 + 2 + 11 + 7 + 1 = 25 places. The digit stays out, so a "P" cannot reach the barcode.
    return zeros(c.agencia, 4) + carteiraBradesco(c) + zeros(b.nossoNumero, 11) + zeros(c.conta, 7) + u'0';
}

QString digitoItau(const QString &nn, const ContaDoBoleto &c)
{
    // The account's own digit takes no part in this sum, though it does go into the free field
    // below.
    return zeros(CalcModulo10(c.agencia + ZerosAEsquerda(c.conta, 5) + c.carteira + nn), 1);
}
QString impressoItau(const QString &nn, const QString &d, const ContaDoBoleto &c) { return c.carteira + u'/' + nn + u'-' + d; }
QString livreItau(const BoletoFixo &b, const ContaDoBoleto &c, const QDate &)
{
    // Wallet and account digit go in as stored, unpadded: only a wallet of 3 and a digit of 1 give
    // 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25. A two-place account digit makes 26 and MontarBoleto refuses
    // the title.
    return c.carteira + b.nossoNumero + b.digito + zeros(c.agencia, 4) + zeros(c.conta, 5) + c.digConta + u"000"_s;
}

QString impressoAmazonia(const QString &nn, const QString &d, const ContaDoBoleto &) { return nn + u'-' + d; }
// The own number has seven places between the agency and the due date.
QString livreAmazonia(const BoletoFixo &b, const ContaDoBoleto &c, const QDate &vencimento)
{
    // 4 + 7 + 6 + 8 = 25 places. An invalid due date prints as nothing, which leaves 19 and is
    // refused by the length check.
    return zeros(c.agencia + c.digAgencia, 4) + zeros(b.nossoNumero, 7) + vencimento.toString(u"ddMMyy"_s) + u"00000000"_s;
}

QString impressoSantander(const QString &nn, const QString &, const ContaDoBoleto &) { return dezDigitos(nn); }
// Fills the pointer of the PeloComponente row; MontarBoleto returns before it would call it.
QString semCampoLivre(const BoletoFixo &, const ContaDoBoleto &, const QDate &) { return {}; }

using enum Linha;
// The order here is the order on paper. A "SeHouver" line that does not apply is dropped and the
// lines after it move up, while Vazia, or a text that came out empty, still takes its line.
constexpr Linha bb2[] = {Juros, Protesto, ValorDaNota, Mensagem, Observacao};
constexpr Linha bb3[] = {Juros, Protesto, Observacao, Vazia, Sistema};
constexpr Linha hsbc2[] = {JurosSeHouver, MultaSeHouver, ProtestoSeHouver, ValorDaNota, Mensagem, Observacao};
constexpr Linha hsbc3[] = {JurosSeHouver, MultaSeHouver, ProtestoSeHouver, Observacao, Vazia, Vazia, SistemaHsbc};
constexpr Linha bradesco2[] = {JurosSeHouver, MultaSeHouver, ProtestoSeHouver, ValorDaNota, Mensagem, Observacao,
                               Vazia, Vazia, Vazia, Vazia, Pedido};
constexpr Linha itau2[] = {JurosSeHouver, MultaSeHouver, ProtestoSeHouver, ValorDaNota, Mensagem, Observacao,
                           NumeroDaNota, Vazia, Vazia, Vazia, Pedido};
constexpr Linha itau3[] = {JurosSeHouver, MultaSeHouver, ProtestoSeHouver, Observacao, NumeroDaNota, PedidoAparado,
                           Vazia, Sistema, Vazia};

// The receivables query protests in five days whatever the company says,
// but bank 104's slip, which takes the company's days.
constexpr Linha bbConsulta2[] = {Juros, ProtestoEmCincoDias, ValorDaNota, Mensagem, Observacao};
// Row 104 pairs bbConsulta2 with bb3, so in the query its copy 2 says five days and its copy 3 the
// days as typed.
constexpr Linha bbConsulta3[] = {Juros, ProtestoEmCincoDias, Observacao, Vazia, Sistema};
constexpr Linha hsbcConsulta2[] = {JurosSeHouver, MultaSeHouver, ProtestoEmCincoDias, ValorDaNota, Mensagem, Observacao};
constexpr Linha hsbcConsulta3[] = {JurosSeHouver, MultaSeHouver, ProtestoEmCincoDias, Observacao, Vazia, Vazia, SistemaHsbc};
constexpr Linha bradescoConsulta2[] = {JurosSeHouver, MultaSeHouver, ProtestoEmCincoDias, ValorDaNota, Mensagem, Observacao,
                                       Vazia, Vazia, Vazia, Vazia, Pedido};
constexpr Linha itauConsulta2[] = {JurosSeHouver, MultaSeHouver, ProtestoEmCincoDias, ValorDaNota, Mensagem, Observacao,
                                   NumeroDaNota, Vazia, Vazia, Vazia, Pedido};
constexpr Linha itauConsulta3[] = {JurosSeHouver, MultaSeHouver, ProtestoEmCincoDias, Observacao, NumeroDaNota, PedidoAparado,
                                   Vazia, Sistema, Vazia};

// The members run height, left, top, width: 71 high, at left 0 and top 1034, 449 wide.
constexpr Geometria barrasPadrao{71, 0, 1034, 449};
constexpr const char *qualquerBanco = "Pagável em qualquer Banco até o vencimento";

// The values are matched to BancoFixo by position, so a member added or moved there must be added
// or moved in every row. Bradesco borrows bb3 for copy 3: that copy prints interest and protest
// unconditionally, while its copy 2 drops them when there are none.
const BancoFixo bancos[] = {
    {"104", "Banco 104", "001-9", "001", Layout::BancoDoBrasil, 8, digitoBase9, impressoBB, livreBB, bb2, bb3,
     barrasPadrao, 1, false, false, false, bbConsulta2, bb3, qualquerBanco, "", nullptr, "N", "N"},
    {"399", "HSBC", "399-9", "399", Layout::Hsbc, 10, digitoHsbc, impressoHsbc, livreHsbc, hsbc2, hsbc3,
     {65, 5, 1032, 510}, 1, false, true, true, hsbcConsulta2, hsbcConsulta3, qualquerBanco, "PD", "CSB", "Não", "NÃO"},
    {"237", "Bradesco", "237-2", "237", Layout::Bradesco, 11, digitoBradesco, impressoBradesco, livreBradesco,
     bradesco2, bb3, barrasPadrao, 1, false, true, false, bradescoConsulta2, bbConsulta3,
     "Banco Bradesco S.A. - Pagável preferencialmente nas Agências Bradesco.", "", nullptr, "N", "N"},
    {"341", "Itaú", "341-7", "341", Layout::Itau, 8, digitoItau, impressoItau, livreItau, itau2, itau3,
     {49, 0, 1034, 389}, 1, true, true, false, itauConsulta2, itauConsulta3,
     "Até o vencimento, preferencialmente no Itaú e Após o vencimento somente no Itaú.", "", nullptr, "N", "N"},
    {"001", "Banco do Brasil", "001-9", "001", Layout::BancoDoBrasil, 8, digitoBase9, impressoBB, livreBB, bb2, bb3,
     barrasPadrao, 2, false, false, false, bbConsulta2, bbConsulta3, qualquerBanco, "", nullptr, "N", "N"},
    {"003", "Banco da Amazônia", "003-5", "003", Layout::Amazonia, 7, digitoBase9, impressoAmazonia, livreAmazonia,
     bb2, bb3, barrasPadrao, 1, false, true, false, bbConsulta2, bbConsulta3, qualquerBanco, "", nullptr, "N", "N"},
    {"033", "Santander", "033-7", "033", Layout::PeloComponente, 8, digitoBase9, impressoSantander, semCampoLivre,
     {}, {}, {}, 0, false, false, false, {}, {}, qualquerBanco, "", nullptr, "N", "N"},
};

QString codigoDeBarras(const QString &banco, const QDate &vencimento, Currency valor, const QString &livre)
{
    // raw() counts ten-thousandths, so after rounding to two places the division is exact: 123,45
    // is 1234500 raw, 12345 cents, "0000012345" in the barcode.
    const qint64 centavos = valor.roundedHalfAwayFromZero(2).raw() / 100;
    const QString sem = zeros(banco, 3) + u'9' + zeros(CalcFatorVencimento(vencimento), 4)
                        + QString::number(centavos).rightJustified(10, u'0') + livre;
    // The digit is taken over the 43 places that exist without it (3 + 1 + 4 + 10 + 25), and a
    // result of "0" is replaced by "1".
    QString d = CalcModulo11(sem, 9, false);
    if (d == u"0"_s)
        d = u"1"_s;
    // The digit belongs in the fifth place, between the '9' and the due date factor.
    return sem.left(4) + d + sem.mid(4);
}

// The places the free field has for the agency and the account (0: none
// to fill, but they are still numbers).
struct Larguras
{
    int agencia = 0, conta = 0;
};
Larguras largurasDaConta(const BancoFixo &banco, const ContaDoBoleto &c)
{
    switch (banco.layout) {
    case Layout::Bradesco: return {4, 7};
    case Layout::Itau: return {4, 5};
    // Account and digit share seven places, so a one-place digit leaves six for the account. The
    // minimum of 1 keeps a long digit from giving 0, which would mean no width to fill.
    case Layout::Hsbc: return {4, std::max(1, 7 - int(c.digConta.size()))};
    case Layout::Amazonia: // agency and digit share four places, the first cut by the bank's rule
    case Layout::BancoDoBrasil:
    case Layout::PeloComponente: break;
    }
    return {};
}

QString porCento(Currency base, Currency taxa) { return DinheiroExibido(base * taxa / 100); }

} // namespace

std::span<const BancoFixo> BancosFixos() { return bancos; }

const BancoFixo *BancoFixoDoNumero(int numero)
{
    // Compared as numbers, so 33 finds "033" and 1 finds "001"; toInt reads in base ten despite
    // the leading zero.
    for (const BancoFixo &b : bancos)
        if (QString::fromLatin1(b.numero).toInt() == numero)
            return &b;
    return nullptr;
}

const BancoFixo *BancoFixoDaEntrada(const QString &entrada)
{
    const std::optional<int> n = NumeroDoBanco(CodigoDaEntrada(entrada));
    return n ? BancoFixoDoNumero(*n) : nullptr;
}

int LugaresDoNossoNumero(const BancoFixo &banco, const ContaDoBoleto &conta)
{
    if (banco.layout != Layout::Hsbc)
        return banco.digitosDoNumero;
    // A host code of five places leaves five for the number; one of nine leaves a single place,
    // and one of ten is refused.
    const int lugares = banco.digitosDoNumero - int(conta.cbhost.size());
    if (lugares < 1)
        throw Error(u"O código do host \"%1\" da conta do HSBC não deixa lugar para o nosso número: ele tem no máximo %2 "
                    "posições."_s.arg(conta.cbhost).arg(banco.digitosDoNumero - 1));
    return lugares;
}

QString NovoNossoNumero(const BancoFixo &banco, qint64 contador, const ContaDoBoleto &conta)
{
    const int lugares = LugaresDoNossoNumero(banco, conta);
    const QString n = QString::number(contador).rightJustified(lugares, u'0');
    // rightJustified pads but does not cut, so an outgrown counter shows in the size: with eight
    // places 12345 gives "00012345" and 123456789 keeps nine and is refused. The test for below 1
    // is needed too, as -5 would pad to exactly eight characters.
    if (contador < 1 || n.size() > lugares)
        throw Error(u"O contador de nosso número da conta (%1) não cabe nas %2 posições do %3."_s.arg(contador).arg(lugares).arg(QString::fromUtf8(banco.nome)));
    return n;
}

std::span<const Linha> InstrucoesDaCopia(const BancoFixo &banco, Caminho caminho, int copia)
{
    // Any copy other than 2 gets the list of copy 3.
    if (caminho == Caminho::Consulta)
        return copia == 2 ? banco.instrucoesDaConsulta2 : banco.instrucoesDaConsulta3;
    return copia == 2 ? banco.instrucoesDaCopia2 : banco.instrucoesDaCopia3;
}

Currency ValorDoBoleto(const TituloDoBoleto &titulo) { return titulo.valor - titulo.desconto; }

BoletoFixo MontarBoleto(const BancoFixo &banco, const ContaDoBoleto &conta, const TituloDoBoleto &titulo,
                        const QString &nossoNumero, bool guardado)
{
    // Checked before anything is built, with the widths the free field will use. PeloComponente is
    // skipped because no barcode is made for it here.
    if (banco.layout != Layout::PeloComponente) {
        const Larguras l = largurasDaConta(banco, conta);
        ConferirAgenciaEConta(conta.agencia, l.agencia, conta.conta, l.conta, QString::fromUtf8(banco.nome),
                              u"corrija a conta de cobrança; nenhum boleto foi emitido."_s);
    }
    BoletoFixo b;
    // Only the address is kept: pass a row of the table, which lives as long as the program, not a
    // local copy.
    b.banco = &banco;
    QString nn = nossoNumero.trimmed();
    if (nn.isEmpty() || nn == u"0"_s)
        nn = u"1"_s;
    // Only a row with guardaOImpresso treats a stored number differently; for the others the digit
    // is worked out again from it. An empty or "0" number has become "1" by now and fails the size
    // test, as one place cannot hold number and digit.
    if (guardado && banco.guardaOImpresso) {
        // The stored number is the printed one, digit last: a reprint shows
        // what the title holds, not the account's counter.
        if (!soAlgarismos(nn) || nn.size() < 2)
            throw Error(u"Nosso número \"%1\" do título %2-%3 não é um número."_s.arg(nn, titulo.nrtit, titulo.seqtit));
        b.nossoNumeroImpresso = nn;
        b.nossoNumero = nn;
        b.digito = nn.right(1);
    } else {
        if (!soAlgarismos(nn))
            throw Error(u"Nosso número \"%1\" do título %2-%3 não é um número."_s.arg(nn, titulo.nrtit, titulo.seqtit));
        b.digito = banco.digito(nn, conta);
        b.nossoNumeroImpresso = banco.impresso(nn, b.digito, conta);
        // With host 12345 and number 00007 the value to store is 1234500007 plus its digit. It
        // must come back with guardado true, or host and digit would be added a second time.
        b.nossoNumero = banco.guardaOImpresso ? b.nossoNumeroImpresso : nn;
    }
    if (banco.layout == Layout::PeloComponente)
        return b; // the engine makes the barcode of these
    QString livre = banco.campoLivre(b, conta, titulo.vencimento);
    // The one check on all the pieces joined above: a blank or letter in the account data fails
    // the first test, a piece of the wrong width the second.
    if (!soAlgarismos(livre) || livre.size() != 25)
        throw Error(u"O campo livre do código de barras do título %1-%2 (%3) saiu com \"%4\": confira agência, conta, "
                    "dígitos e carteira da conta no cadastro de bancos."_s
                        .arg(titulo.nrtit, titulo.seqtit, QString::fromUtf8(banco.nome), livre));
    b.campoLivre = livre;
    b.codigoBarras = codigoDeBarras(QString::fromLatin1(banco.bancoDasBarras), titulo.vencimento, ValorDoBoleto(titulo), livre);
    // With 25 places assured, an amount beyond ten digits of cents can still break the length:
    // 100.000.000,00 needs eleven and gives 45.
    if (b.codigoBarras.size() != 44)
        throw Error(u"O código de barras do título %1-%2 saiu com %3 dígitos em vez de 44."_s.arg(titulo.nrtit, titulo.seqtit).arg(b.codigoBarras.size()));
    b.linhaDigitavel = CalcLinhaDigitavel(b.codigoBarras);
    return b;
}

QString LinhaDeMora(Currency valor, Currency jurosDia)
{
    return u"APÓS O VENCIMENTO COBRAR MORA DE R$ "_s + porCento(valor, jurosDia) + u" AO DIA"_s;
}

QString LinhaDeProtesto(const QString &dias) { return u"PROTESTAR APÓS "_s + dias.trimmed() + u" DIAS DE VENCIMENTO"_s; }

QStringList LinhasDeInstrucao(std::span<const Linha> linhas, const TituloDoBoleto &titulo, const TextosDoBoleto &textos)
{
    const QString dias = textos.diasDeProtesto.trimmed();
    // Interest and fine are reckoned on the full value, while the barcode charges ValorDoBoleto: a
    // title of 100,00 with 10,00 discount charges 90,00 but takes its percentages of 100,00.
    const QString juros = LinhaDeMora(titulo.valor, titulo.jurosDia);
    const QString multa = u"APÓS O VENCIMENTO COBRAR MULTA DE R$ "_s + porCento(titulo.valor, titulo.multa);
    const QString protesto = LinhaDeProtesto(textos.diasDeProtesto);
    const QString nota = textos.temNota ? u"VALOR DA NOTA FISCAL R$ "_s + DinheiroExibido(textos.valorDaNota) : QString();
    // The order's own number, and only for a title of an order with its invoice.
    const QString pedido = textos.temNota && !textos.numeroDoPedido.trimmed().isEmpty()
                               ? u"O PEDIDO N. "_s + textos.numeroDoPedido.trimmed() + u" REFERE-SE A NF-e "_s
                                     + QString::number(textos.numeroDaNota.toLongLong())
                               : QString();
    bool numerica = false;
    // A number of zeros counts as none, but text such as "A12" also converts to 0; numerica tells
    // them apart, and it is set by the call to its left. So "000" falls back to the order's
    // invoice and "A12" is printed as it stands.
    const bool semNumeroProprio = titulo.numnf.trimmed().isEmpty() || (titulo.numnf.trimmed().toLongLong(&numerica) == 0 && numerica);
    const QString numeroDaNota = !semNumeroProprio ? titulo.numnf.trimmed()
                                 : textos.temNota ? QString::number(textos.numeroDaNota.toLongLong())
                                                  : QString();
    QStringList out;
    for (Linha l : linhas) {
        switch (l) {
        case Juros: out << juros; break;
        case JurosSeHouver: if (titulo.jurosDia > Currency()) out << juros; break;
        case MultaSeHouver: if (titulo.multa > Currency()) out << multa; break;
        case Protesto: out << protesto; break;
        case ProtestoEmCincoDias: out << LinhaDeProtesto(u"5"_s); break;
        // Compared as trimmed text, so " 0 " also leaves the line out.
        case ProtestoSeHouver: if (dias != u"0"_s) out << protesto; break;
        case ValorDaNota: out << nota; break;
        case Mensagem: out << textos.mensagem; break;
        case Observacao: out << titulo.observacao; break;
        // The title's own invoice number, else the invoice of its order; a
        // title of no invoice keeps the line's place, blank.
        case NumeroDaNota:
            out << (numeroDaNota.isEmpty()
                        ? QString()
                        : u"NUMERO DA NOTA: "_s + numeroDaNota + u" - "_s + textos.nomeDaEmpresa.trimmed().left(30));
            break;
        case Pedido: out << pedido; break;
        case PedidoAparado: out << pedido.trimmed(); break;
        case Vazia: out << QString(); break;
        case Sistema: out << u">>>"_s + textos.nomeDoSistema + u':'; break;
        case SistemaHsbc: out << u">>>"_s + textos.nomeDoSistema + u":)"_s; break;
        }
    }
    return out;
}

QString AgenciaECodigoDoBeneficiario(const BancoFixo &banco, const ContaDoBoleto &c)
{
    switch (banco.layout) {
    case Layout::Hsbc: return c.agencia + u' ' + ZerosAEsquerda(c.conta + c.digConta, 7);
    case Layout::Itau: return c.agencia + u'/' + ZerosAEsquerda(c.conta, 5) + u'-' + c.digConta;
    case Layout::Amazonia: return c.agencia + u'-' + c.digAgencia + u'/' + ZerosAEsquerda(c.conta, 6) + u'-' + c.digConta;
    case Layout::BancoDoBrasil:
    case Layout::Bradesco:
    case Layout::PeloComponente: break;
    }
    // Seven account places for the layouts that leave the switch. These widths are for reading
    // only: Banco da Amazônia's box shows an account its free field does not contain.
    return c.agencia + u'-' + c.digAgencia + u'/' + ZerosAEsquerda(c.conta, 7) + u'-' + c.digConta;
}

QString LinhaDoBeneficiario(const QString &nomeDaEmpresa, const QString &cnpj)
{
    // Cut by position, so it needs the 14 bare digits: 11222333000181 splits as 2, 3, 3, 4 and 2
    // places. A number already punctuated would be cut in the wrong places.
    const QString c = cnpj.trimmed();
    return nomeDaEmpresa.trimmed() + u" - CNPJ: "_s + c.mid(0, 2) + u'.' + c.mid(2, 3) + u'.' + c.mid(5, 3) + u'/'
           + c.mid(8, 4) + u'-' + c.mid(12, 2);
}

} // namespace vx::boleto::fixo
