/*
 * Builds the text receipt of a consumer invoice as lines of printer markup, 64 columns wide, and
 * loads part of its data. CarregarLinhasDoDANFCe reads the items, payments and customer name for
 * the invoice already in d.nota; TextoDoDANFCe then only formats that structure, top to bottom,
 * without touching the database. The dates, QR code, rates and the contingencia and homologacao
 * flags have to be set by the caller. CalcularDigest stands apart and hashes a text.
 */
#include "devices/escpos/DANFCeTexto.h"

#include "core/db/Session.h"
#include "core/util/Documents.h"
#include "core/util/Texts.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace vx::devices {

using vx::Currency;
using namespace Qt::StringLiterals;

namespace {

constexpr int kColunas = 64;

QString centro(const QString &texto) { return CentralizaTexto(texto, kColunas); }
// The width is narrowed to qint8, so n must not exceed 127.
QString direita(const QString &texto, int n) { return PreencheTexto(texto, u" "_s, u"R"_s, qint8(n)); }
QString esquerda(const QString &texto, int n) { return PreencheTexto(texto, u" "_s, u"L"_s, qint8(n)); }

// ",0.00": thousands grouped, two decimals.
QString valor(Currency v) { return v.toString(2, true); }

// ",0.##" and ",0.0#": grouped, with at least `minimo` and at most two
// decimals.
QString decimais(Currency v, int minimo)
{
    // Zeros go while more than minimo decimals remain: "2,00" ends at "2" with minimo 0, the comma
    // dropped too, and at "2,0" with minimo 1. "1,25" stays whole in both.
    QString s = v.toString(2, true);
    const qsizetype virgula = s.indexOf(u',');
    if (virgula < 0)
        return s;
    while (s.size() - virgula - 1 > minimo && s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u','))
        s.chop(1);
    return s;
}

// The continuation of a long text on a second line: from the character
// after the first line's, skipping one blank at the cut.
QString continuacao(const QString &texto, int primeira)
{
    // Takes up to 60 characters and drops the rest. With primeira 46 and a blank at index 46 the
    // second line starts at index 47.
    const int inicio = texto.size() > primeira && texto.at(primeira) == u' ' ? primeira + 1 : primeira;
    return texto.mid(inicio, 60);
}

QString dataHora(const QDateTime &quando)
{
    return quando.isValid() ? quando.toString(u"dd/MM/yyyy hh:mm:ss"_s) : QString();
}

} // namespace

QStringList TextoDoDANFCe(const DadosDoDANFCeTexto &d)
{
    const TT_NFS &n = d.nota;
    const TT_EMP &e = d.empresa;
    QStringList l;
    const QString fantasia = e.FANTEMP().trimmed();
    l << u"<c><n>"_s + centro(u"CNPJ: "_s + FormataCpfCnpj(e.CNPJEMP()) + u' ' + fantasia.left(46)) + u"</N></c>"_s;
    if (fantasia.size() > 46)
        l << u"<c><n>"_s + centro(continuacao(fantasia, 46)) + u"</N></c>"_s;
    const QString endereco =
        e.ENDEMP().trimmed() + u", "_s + e.NUMEMP().trimmed() + u" - "_s + e.BAIEMP().trimmed();
    l << u"<c>"_s + centro(endereco.left(kColunas)) + u"</c>"_s;
    if (endereco.size() > kColunas)
        l << u"<c>"_s + centro(continuacao(endereco, kColunas)) + u"</c>"_s;
    l << u"<c>"_s + centro(e.CIDEMP().trimmed() + u", "_s + e.ESTEMP().trimmed()) + u"</c>"_s;
    l << u"<c><n>"_s + centro(u"Fone: ("_s + e.DDDEMP() + u") "_s + FormataTelefone(e.FONEMP())) + u"</N></c>"_s;
    l << QString();
    // The contingency sentence follows the emission type: a document issued
    // offline carries its key and still waits for its authorisation.
    if (d.contingencia || n.IDNOTA().trimmed().isEmpty()) {
        l << u"<in><c>"_s + centro(u"EMITIDA EM CONTINGENCIA"_s) + u"</c></in>"_s;
        l << u"<in><c>"_s + centro(u"Pendente de autorizacao"_s) + u"</c></in>"_s;
        l << QString();
    }
    if (d.homologacao) {
        l << u"<in><c>"_s + centro(u"EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"_s) + u"</c></in>"_s;
        l << QString();
    }
    l << u"<c>"_s + centro(u"Documento Auxiliar da Nota Fiscal ao Consumidor"_s) + u"</c>"_s;
    l << u"</linha_simples>"_s;
    l << u"<c>CODIGO  DESCRICAO                  QTDE  UN   VL.UNIT   VL.TOTAL</c>"_s;
    l << u"</linha_simples>"_s;
    for (const auto &it : d.itens) {
        // The code is filled with zeros to six digits, so 123 gives "000123"; with a blank and 33
        // characters of description that is 40 of the 41 columns.
        const QString linha = direita(QString::number(it.CDITEM).rightJustified(6, u'0') + u' ' +
                                          it.DEITEM.trimmed().left(33),
                                      41) +
                              u' ' + esquerda(decimais(it.QTDE, 0), 3) + u" X "_s + direita(decimais(it.PRECO, 1), 4) +
                              u'=' + esquerda(decimais(it.TOTAL, 1), 7);
        // The fields add up to 41 + 1 + 3 + 3 + 4 + 1 + 7 = 60, so the cut at 64 matters when a
        // field outgrows its width.
        l << u"<c><n></fb>"_s + linha.left(kColunas) + u"</N></c>"_s;
    }
    l << u"</linha_dupla>"_s;
    // A label of 20 columns and a value of 43 make 63 here and in the totals below; Troco keeps to
    // it with 5 and 58.
    l << u"<c>Qtde. Total de Itens"_s + esquerda(QString::number(d.itens.size()), 43) + u"<c>"_s;
    l << u"<c>Valor Total R$      "_s + esquerda(valor(n.VLPRO()), 43) + u"<c>"_s;
    l << u"<c>Descontos R$        "_s + esquerda(valor(n.VLDES()), 43) + u"<c>"_s;
    l << u"<c>Acrescimos R$       "_s + esquerda(valor(n.VLRACRESC()), 43) + u"<c>"_s;
    l << u"<c>Valor a Pagar R$    "_s + esquerda(valor(n.VLNF()), 43) + u"<c>"_s;
    l << QString();
    l << u"<c>"_s + direita(u"FORMA DE PAGAMENTO"_s, 30) + esquerda(u"VALOR PAGO R$"_s, 32) + u"</c>"_s;
    // Cash payments are summed into one line; the other forms get a line each further down.
    // Recorded cash of 80,00 with 20,00 change prints as 100,00.
    Currency dinheiro;
    for (const auto &p : d.pagamentos)
        if (p.cdtpg == d.codigoDoDinheiro)
            dinheiro += p.VALOR;
    // The cash line shows what the customer handed over: the change included.
    if (dinheiro > Currency())
        l << u"<c>"_s + direita(u"DINHEIRO"_s, 30) + esquerda(valor(dinheiro + n.VLTROCO()), 32) + u"</c>"_s;
    for (const auto &p : d.pagamentos)
        if (p.cdtpg != d.codigoDoDinheiro)
            l << u"<c>"_s + direita(p.DETPG.trimmed(), 30) + esquerda(valor(p.VALOR), 32) + u"</c>"_s;
    l << u"<c>Troco"_s + esquerda(valor(n.VLTROCO()), 58) + u"<c>"_s;
    l << u"<c><n>"_s + centro(u"Consulte pela chave de acesso em"_s) + u"</N></c>"_s;
    l << u"<c>"_s + centro(d.urlConsulta) + u"</c>"_s;
    l << u"<c>"_s + centro(n.IDNOTA()) + u"</c>"_s;
    l << QString();
    const QString cpf = n.CPFNFC().trimmed();
    // A blank number, or one whose first 11 characters are zeros, counts as no customer.
    if (!cpf.isEmpty() && cpf.left(11) != u"00000000000"_s)
        l << u"<c><n>"_s + centro(n.CPFNFC() + u' ' + d.nomeDoCliente.trimmed().left(40)) + u"</N></c>"_s;
    else
        l << u"<c><n>"_s + centro(u"CONSUMIDOR NAO IDENTIFICADO"_s) + u"</N></c>"_s;
    QString numero = QString::number(n.NUMNF()).rightJustified(9, u'0');
    // 1234 has become "000001234" and now turns into "000.001.234".
    numero = numero.left(3) + u'.' + numero.mid(3, 3) + u'.' + numero.mid(6);
    // A series that is not a number reads as 0 and prints "000".
    const QString serie = QString::number(n.SERIE().trimmed().toInt()).rightJustified(3, u'0');
    const QString emissao = dataHora(d.emissao);
    l << u"<c><n>"_s +
             centro(u"NFC-e n."_s + numero + u" Serie "_s + serie + (emissao.isEmpty() ? QString() : u' ' + emissao)) +
             u"</N></c>"_s;
    l << u"<c><n>"_s + centro(u"Via Estabelecimento"_s) + u"</N></c>"_s;
    l << QString();
    l << u"<c>"_s + centro(u"Protocolo de autorizacao: "_s + n.NRPROTOCOL()) + u"</c>"_s;
    l << u"<c>"_s + centro(u"Data de autorizacao: "_s + dataHora(d.autorizacao)) + u"</c>"_s;
    static const QRegularExpression cdata(u"<!\\[CDATA\\["_s, QRegularExpression::CaseInsensitiveOption);
    QString qr = d.qrCode.trimmed();
    // The QR text may come wrapped in CDATA, as XML holds it; the printer line needs the bare
    // text. When nothing is left, no QR line is added.
    qr.remove(cdata).remove(u"]]>"_s);
    if (!qr.isEmpty())
        l << u"<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>"_s + qr + u"</qrcode>"_s;
    Currency tributos = n.ICMS() + n.VLPIS() + n.VLCOFINS();
    // Without recorded taxes the amount is estimated by percentage: rates of 18 and 4 on 50,00
    // give 22 * 50,00 / 100 = 11,00.
    if (tributos <= Currency())
        tributos = (d.aliquotaInterna + d.impostoAproximado) * n.VLNF() / 100;
    l << u"<c>"_s + centro(u"Tributos Incidentes (Lei Federal 12.741/2012): R$ "_s + valor(tributos)) + u"</c>"_s;
    l << u"<c><n>"_s + centro(u"ATENCAO"_s) + u"</N></c>"_s;
    l << u"<c>"_s + centro(e.MSNFIXANF().trimmed()) + u"</c>"_s;
    // The PV line is added after this loop, so the system name does not pass through
    // TrocaApostrofo.
    for (QString &linha : l)
        linha = TrocaApostrofo(linha);
    l << u"<c>"_s + centro(u"PV: "_s + QString::number(n.NRVEN()) + u"</fb><i> - Emitido pelo "_s + d.nomeDoSistema) +
             u"</i></c>"_s;
    l << QString();
    return l;
}

void CarregarLinhasDoDANFCe(Session &session, DadosDoDANFCeTexto &d)
{
    // Cleared first, so that loading the same structure twice does not double the lines.
    d.itens.clear();
    QSqlQuery q = session.exec(u"SELECT CDITEM, DEITEM, QTDE, PRECO FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s,
                               {d.nota.AUTOCOD()});
    while (q.next()) {
        DadosDoDANFCeTexto::Item it;
        it.CDITEM = q.value(0).toInt();
        it.DEITEM = q.value(1).toString();
        it.QTDE = Currency::fromVariant(q.value(2));
        const double preco = q.value(3).toDouble();
        it.PRECO = Currency::fromDouble(preco);
        // The total comes from the double as read, not from the converted PRECO, and is then
        // rounded to two decimals: 0,125 times 1 gives 0,13.
        it.TOTAL = Currency::fromDouble(preco * it.QTDE.toDouble()).roundedHalfAwayFromZero(2);
        d.itens.push_back(it);
    }
    d.pagamentos.clear();
    // The LEFT JOIN keeps a payment whose type has no row in T_TPGTO; its description is then
    // empty. Forms other than cash print in this REGISTRO order.
    QSqlQuery p = session.exec(u"SELECT p.CDTPG, t.DETPG, p.VALOR FROM T_PGCAIXA p LEFT JOIN T_TPGTO t"
                               " ON t.CDTPG = p.CDTPG WHERE p.NRVEN = ? AND p.EMPVEN = ? ORDER BY p.REGISTRO"_s,
                               {d.nota.NRVEN(), d.nota.EMPVEN()});
    while (p.next())
        d.pagamentos.push_back({p.value(0).toInt(), p.value(1).toString(), Currency::fromVariant(p.value(2))});
    d.nomeDoCliente = session.scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ?"_s, {d.nota.CDCLI()}).toString();
}

QString CalcularDigest(const QString &Conteudo)
{
    // The hash is taken over the UTF-8 bytes and comes back as 40 lower-case hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(Conteudo.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace vx::devices
