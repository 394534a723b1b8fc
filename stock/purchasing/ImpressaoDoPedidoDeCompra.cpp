/*
 * Produces three printed forms of a purchase order: tagged text for a 40-column receipt printer, a
 * letter-size report of the order, and a quotation sheet with empty boxes for the supplier's
 * prices. The text reads its tables directly, while the reports take lines from a PedidoDeCompra
 * and query only the registers around it. Each report first formats the lines into a data table,
 * then lays out header, detail and summary bands whose detail labels find their fields by name.
 * Coordinates are millimetres inside the margins, so a moved element must be checked against its
 * neighbours by hand.
 */
#include "stock/purchasing/ImpressaoDoPedidoDeCompra.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Currency.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/VendrixHome.h"
#include "core/net/ImageDownloader.h"

#include "stock/inventory/TextoDoEstoque.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <QImage>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace sql = procedures::sql;

namespace {

constexpr int Largura = 40;

QString centro(const QString &t)
{
    return CentralizaTexto(t, Largura);
}

// Blanks before the text up to the width: the columns add up to the 40 of
// the paper (a longer text is kept whole).
QString direita(const QString &t, int largura)
{
    return t.rightJustified(largura, u' ');
}


QString telefone(const QString &t)
{
    // The formatter's result is used only when it is not empty; otherwise the trimmed original is
    // printed, so an unusual number is not lost.
    const QString f = FormataTelefone(t.trimmed());
    return f.isEmpty() ? t.trimmed() : f;
}

const QString Regua = u"<c><n></linha_simples></n></c>"_s;

} // namespace

QStringList TextoDoPedido40Colunas(Session &s, int nrreq, int cdemp)
{
    // The number alone does not identify an order here: the company is part of the key, and the
    // items below are filtered by the same pair.
    QSqlQuery p = s.exec(u"SELECT DTREQ, CODFOR, EMPFOR, TOTPRO, VLDESC, VLFRE, TPFRE, TOTNF, OBSCMP, OBS2, USUSTA FROM "
                         "T_PEDCMP WHERE NRREQ = ? AND CDEMP = ?"_s,
                         {nrreq, cdemp});
    if (!p.next())
        throw Error(u"O pedido de compra %1 não foi encontrado."_s.arg(nrreq));
    const QDateTime dtreq = sql::dateTime(p.value(0));
    const int codfor = p.value(1).toInt(), empfor = p.value(2).toInt();
    // The indexes follow the SELECT, not the order of the names: the freight type is column 6 and
    // the order's total column 7.
    const Currency totpro = sql::money(p.value(3)), vldesc = sql::money(p.value(4)), vlfre = sql::money(p.value(5)),
                   totnf = sql::money(p.value(7));
    const QString tpfre = p.value(6).toString().trimmed(), obs = p.value(8).toString(), obs2 = p.value(9).toString(),
                  usuario = p.value(10).toString().trimmed();
    // Everything printed later is already in locals, so this query can be released before the next
    // ones run.
    p.finish();

    QStringList l;
    l << u"</zera>"_s;
    {
        QSqlQuery e = s.exec(u"SELECT FANTEMP, CNPJEMP, ENDEMP, NUMEMP, CIDEMP, ESTEMP, FONEMP FROM T_EMP WHERE CDEMP = ?"_s,
                             {cdemp});
        // Only a missing order throws. Without a company row the values read as empty and the text
        // goes on.
        e.next();
        l << u"<c><n>"_s + centro(e.value(0).toString()) + u"</n></c>"_s;
        l << u"<c>"_s + centro(FormataCpfCnpj(e.value(1).toString().trimmed())) + u"</c>"_s;
        l << u"<c>"_s + centro(e.value(2).toString().trimmed() + u", "_s + e.value(3).toString().trimmed()) + u"</c>"_s;
        l << u"<c>"_s + centro(e.value(4).toString().trimmed() + u" - "_s + e.value(5).toString().trimmed()) + u"</c>"_s;
        l << u"<c>"_s + centro(u"FONE: "_s + telefone(e.value(6).toString())) + u"</c>"_s;
    }
    l << Regua;
    // The number is padded to six digits, so 123 prints as "000123"; a longer one is kept whole.
    l << u"<c><n>"_s + centro(u"PEDIDO DE COMPRA N. "_s + QString::number(nrreq).rightJustified(6, u'0')) + u"</n></c>"_s;
    l << u"<c>Data do Pedido: "_s + dtreq.toString(u"dd/MM/yyyy"_s) + u"</c>"_s;
    l << Regua << u"<n>FORNECEDOR:</n>"_s;
    {
        QSqlQuery f = s.exec(u"SELECT DEFOR, CNPJ_CPFFOR, FONEFOR FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s,
                             {codfor, empfor});
        f.next();
        l << f.value(0).toString().trimmed().left(40);
        l << u"CNPJ: "_s + FormataCpfCnpj(f.value(1).toString().trimmed());
        l << u"FONE: "_s + telefone(f.value(2).toString());
    }
    l << Regua << u"<n>COD   DESCRICAO          QTD  UN   TOTAL</n>"_s << Regua;
    // Items are tied to the order by NRREQ and EMPREC, but to the product register by EMPITEM, the
    // item's own company. The LEFT JOIN still prints an item that has no register row.
    QSqlQuery i = s.exec(u"SELECT l.CDITEM, i.DEITEM, l.QTSOL, i.MEDCMP, l.VALCMP FROM T_ITPEDCMP l LEFT JOIN T_ITENS i "
                         "ON i.CDITEM = l.CDITEM AND i.CDEMP = l.EMPITEM WHERE l.NRREQ = ? AND l.EMPREC = ? ORDER BY "
                         "l.REGISTRO"_s,
                         {nrreq, cdemp});
    while (i.next()) {
        const Currency qtde = sql::money(i.value(2)), valor = sql::money(i.value(4));
        // Code and description within the 40 columns: a longer line would
        // wrap on the paper.
        l << QString::number(i.value(0).toLongLong()).rightJustified(7, u'0') + u' ' +
                 i.value(1).toString().trimmed().left(Largura - 8);
        // The four widths, 10 + 4 + 12 + 14, make the full 40, and the "x" counts inside the 12. A
        // text wider than its column is not cut and pushes the rest to the right.
        l << direita(texto::quantidade(qtde, 2), 10) + direita(i.value(3).toString().trimmed(), 4) +
                 direita(u"x"_s + valor.toString(2), 12) + direita((qtde * valor).toString(2), 14);
    }
    l << Regua;
    l << direita(u"SUBTOTAL:"_s, 20) + direita(totpro.toString(2), 20);
    // The discount and freight lines appear only for amounts above zero; the subtotal and the
    // grand total are printed in any case.
    if (vldesc > Currency())
        l << direita(u"DESCONTO:"_s, 20) + direita(vldesc.toString(2), 20);
    if (vlfre > Currency())
        l << direita(u"FRETE ("_s + tpfre + u"):"_s, 20) + direita(vlfre.toString(2), 20);
    l << u"<n>"_s + direita(u"TOTAL GERAL:"_s, 20) + direita(u"R$ "_s + totnf.toString(2), 20) + u"</n>"_s;
    // The second observation is nested in the first: with OBSCMP blank, neither it nor the heading
    // prints.
    if (!obs.trimmed().isEmpty()) {
        l << QString() << u"<n>OBSERVACOES:</n>"_s << obs.trimmed();
        if (!obs2.trimmed().isEmpty())
            l << obs2.trimmed();
    }
    l << QString() << u"<c>"_s + centro(u"Emitido por: "_s + usuario) + u"</c>"_s
      << u"<c>"_s + centro(u"Vendrix"_s) + u"</c>"_s;
    l << QString() << QString() << QString() << QString() << u"</corte_total>"_s;
    return l;
}

// Puts one character of the value at each "*" and copies the mask's other characters. It stops
// when the value runs out, checked before each mask character, so a short value leaves no dangling
// punctuation: with "*****-***", "12345678" gives "12345-678" and "12345" stays "12345".
// Characters beyond the last "*" are dropped, so the mask must have room for the whole value. A
// blank value gives an empty text.
QString AplicarMascara(const QString &valor, const QString &mascara)
{
    const QString v = valor.trimmed();
    QString r;
    qsizetype i = 0;
    for (const QChar m : mascara) {
        if (i >= v.size())
            break;
        r += m == u'*' ? v.at(i++) : m;
    }
    return r;
}

namespace {

using report::BandKind;

// Letter paper, 215.9 by 279.4 mm. The margins of 10 leave a width of 195.9, which both reports
// repeat as a literal; changing a margin here means changing it there too.
report::PageSetup carta()
{
    return report::PageSetup::custom(QSizeF(215.9, 279.4)).setMargins(10, 10, 10, 10);
}

QFont fonte(double pontos, bool negrito = false, bool italico = false)
{
    QFont f = report::Arial(pontos, negrito);
    f.setItalic(italico);
    return f;
}

// One T_EMP row as trimmed text. With no such company the fields stay empty and the wide logo
// stays off, so a report still prints, without the company's data.
struct Empresa
{
    QString deemp, fantemp, apelido, endemp, numemp, baiemp, cidemp, estemp, cepemp, dddemp, fonemp, cnpjemp, ieemp,
        emailemp, logonfe, localLogo;
    bool logoExpandida = false;
};

Empresa empresa(Session &s, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT DEEMP, FANTEMP, APELIDO, ENDEMP, NUMEMP, BAIEMP, CIDEMP, ESTEMP, CEPEMP, DDDEMP, "
                         "FONEMP, CNPJEMP, IEEMP, EMAILEMP, LOGONFE, LOCALLOGO, LOGOEXPANDIDASN FROM T_EMP WHERE "
                         "CDEMP = ?"_s,
                         {cdemp});
    Empresa e;
    if (!q.next())
        return e;
    // The pointers stand in the order of the SELECT's first 16 columns and the loop fills them by
    // position. A new text column has to go into the SELECT, this array and the loop's limit
    // together, and it moves the flag read at index 16.
    QString *campos[] = {&e.deemp,  &e.fantemp, &e.apelido, &e.endemp,  &e.numemp,   &e.baiemp,  &e.cidemp, &e.estemp,
                         &e.cepemp, &e.dddemp,  &e.fonemp,  &e.cnpjemp, &e.ieemp,    &e.emailemp, &e.logonfe,
                         &e.localLogo};
    for (int i = 0; i < 16; ++i)
        *campos[i] = q.value(i).toString().trimmed();
    // Only a capital "S" turns the wide logo on; null, blank or any other text leaves it off.
    e.logoExpandida = q.value(16).toString().trimmed() == u"S";
    return e;
}

QString foneComMascara(const QString &fone)
{
    const QString f = fone.trimmed();
    // Eight characters are split as 1234-5678; other lengths take the longer mask, which splits
    // nine as 91234-5678. The area code is not expected here, as callers print it from its own
    // field.
    return AplicarMascara(f, f.size() == 8 ? u"****-****"_s : u"*****-****"_s);
}

// The company's state registration through the header's mask when it fits
// there; a longer one (twelve digits in some states) whole, as the mask
// would cut it.
QString inscricaoComMascara(const QString &ie)
{
    const QString mascara = u"*********-*"_s;
    const QString v = ie.trimmed();
    // The limit comes from the mask itself, ten places: "1234567890" becomes "123456789-0", while
    // twelve digits come back as they are.
    return v.size() <= mascara.count(u'*') ? AplicarMascara(v, mascara) : v;
}

// Holds a supplier or a carrier alike, since both are read from T_FOR.
struct Pessoa
{
    QString defor, cnpj, ie, endfor, baifor, cidade, ddd, fone, fax, contato;
};

Pessoa pessoa(Session &s, int cdfor, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ENDFOR, BAIFOR, CIDFOR, ESTFOR, DDDFOR, FONEFOR, "
                         "FAXFOR, CONTFOR FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s,
                         {cdfor, cdemp});
    Pessoa p;
    // A code without a row is no error: the fields stay empty and the report prints its labels
    // alone.
    if (!q.next())
        return p;
    p.defor = q.value(0).toString().trimmed();
    p.cnpj = q.value(1).toString().trimmed();
    p.ie = q.value(2).toString().trimmed();
    p.endfor = q.value(3).toString().trimmed();
    p.baifor = q.value(4).toString().trimmed();
    // City and state are joined even when both are blank, so a row that exists gives at least " -
    // "; only a missing row leaves this field empty.
    p.cidade = q.value(5).toString().trimmed() + u" - "_s + q.value(6).toString().trimmed();
    p.ddd = q.value(7).toString().trimmed();
    p.fone = q.value(8).toString().trimmed();
    p.fax = q.value(9).toString().trimmed();
    p.contato = q.value(10).toString().trimmed();
    return p;
}

// A logo at a web address, fetched on a worker (verified TLS, the disk
// cache); the caller's thread keeps its events while it waits.
QImage baixarLogo(const QString &url, ImageRequest::Format formato, QString *aviso)
{
    ImageRequest pedido;
    pedido.url = ImageDownloader::escapeFileName(url);
    pedido.format = formato;
    // As the logo servers have always been asked: a JPEG through redirects
    // and asking for pictures, a PNG only where the address points.
    pedido.userAgent = u"Mozilla/5.0"_s;
    pedido.followRedirects = formato == ImageRequest::Format::Jpeg;
    pedido.acceptImages = formato == ImageRequest::Format::Jpeg;
    // The request is captured by copy, so the worker shares no data with this function's locals
    // and the fields must be filled before this point.
    QFuture<ImageResult> f = QtConcurrent::run([pedido] { return ImageDownloader::fetch(pedido); });
    // Only the application's main thread needs its events kept running. Another thread, or a
    // program with no application object, skips the loop and simply blocks in result() below.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        QEventLoop espera;
        QFutureWatcher<ImageResult> observador;
        // Connected before setFuture, so that the end of a very quick download cannot go unnoticed
        // and leave the loop waiting.
        QObject::connect(&observador, &QFutureWatcher<ImageResult>::finished, &espera, &QEventLoop::quit);
        observador.setFuture(f);
        if (!f.isFinished())
            espera.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const ImageResult r = f.result();
    if (r.ok)
        return r.image;
    // The warning is optional and is written only on failure; the caller learns of the failure
    // itself from the null image.
    if (aviso)
        *aviso = (formato == ImageRequest::Format::Png ? u"Erro ao carregar imagem PNG: "_s
                                                       : u"Erro ao carregar imagem: "_s) +
                 r.error;
    return {};
}

// The company's picture for the header: the wide logo when the company
// asks for it (none when its file does not load: the company's lines are
// printed instead, in upper case), else the logo file, or the picture at
// the address it names ("jpg" or "png"), else the default picture of the
// home; none when neither loads.
QImage logoDaEmpresa(const Empresa &e, bool &expandida, bool &maiusculas, QString *aviso)
{
    QImage img;
    maiusculas = false;
    // The flag comes in as the company's wish and stays true only if the wide logo loaded. The
    // caller chooses the picture's place by it, so it must be cleared on failure.
    if (expandida) {
        if (!e.localLogo.isEmpty() && QFileInfo::exists(e.localLogo) && img.load(e.localLogo))
            return img;
        expandida = false;
        maiusculas = true;
        return {};
    }
    if (!e.logonfe.isEmpty() && QFileInfo::exists(e.logonfe) && img.load(e.logonfe))
        return img;
    // The last three letters decide, in any case: "logo.PNG" is fetched as a PNG, while a name
    // ending in "jpeg" gives "peg" and is not fetched.
    const QString fim = e.logonfe.right(3).toLower();
    // A name that exists on disk but did not load as a picture is not tried as an address.
    if (!QFileInfo::exists(e.logonfe) && (fim == u"jpg" || fim == u"png")) {
        img = baixarLogo(e.logonfe, fim == u"png" ? ImageRequest::Format::Png : ImageRequest::Format::Jpeg, aviso);
        // A failed download goes on to the default picture, so the caller may receive both an
        // image and a warning.
        if (!img.isNull())
            return img;
    }
    if (img.load(VendrixHome::file(u"imagens/Vendrix.png"_s)))
        return img;
    return {};
}

void cabecalhoDaEmpresa(report::Band &b, const Empresa &e, double x, double largura, Qt::Alignment alinhamento,
                        bool maiusculas)
{
    const auto caixa = [maiusculas](const QString &t) { return maiusculas ? t.toUpper() : t; };
    QString fone = u" FONE:("_s + e.dddemp + u") "_s + foneComMascara(e.fonemp);
    const QStringList linhas{
        caixa(e.fantemp),
        caixa(e.deemp),
        u"CNPJ: "_s + AplicarMascara(e.cnpjemp, u"**.***.***/****-**"_s) + u" I.E: "_s + inscricaoComMascara(e.ieemp),
        e.endemp.toUpper() + u", "_s + e.numemp + u" - "_s + e.baiemp,
        u"CEP:"_s + AplicarMascara(e.cepemp, u"*****-***"_s) + u" - "_s + e.cidemp.toUpper() + u"/"_s +
            e.estemp.toUpper() + fone,
        u"Email:"_s + e.emailemp,
    };
    for (int i = 0; i < linhas.size(); ++i) {
        QFont f = i == 0 ? fonte(11, true) : fonte(7);
        f.setUnderline(i == 0);
        b.addLabel({x, 2.0 + i * 4.5, largura, 4.5}, linhas.at(i)).setFont(f).setAlignment(alinhamento);
    }
}


} // namespace

// Loads the stored order and hands it to the overload below, so an order printed by its number and
// one passed in from memory get the same layout. empLogo only chooses the company of the
// letterhead and may differ from cdemp, the order's own.
std::unique_ptr<report::Report> RelatorioDoPedidoDeCompra(Session &s, int nrreq, int cdemp, int empLogo,
                                                          const OpcoesDoPedidoImpresso &o, QString *aviso)
{
    return RelatorioDoPedidoDeCompra(s, CarregarPedidoDeCompra(s, nrreq, cdemp), empLogo, o, aviso);
}

std::unique_ptr<report::Report> RelatorioDoPedidoDeCompra(Session &s, const PedidoDeCompra &p, int empLogo,
                                                          const OpcoesDoPedidoImpresso &o, QString *aviso)
{
    const int nrreq = p.cabecalho.nrreq;
    const CabecalhoDoPedido &h = p.cabecalho;
    // The letterhead follows empLogo, while the supplier and the carrier are both looked up under
    // empfor, the supplier's company on the order.
    const Empresa e = empresa(s, empLogo);
    const Pessoa fornecedor = pessoa(s, h.codFor, h.empfor);
    const Pessoa transportadora = pessoa(s, h.codTrs, h.empfor);
    const QString condicao =
        s.scalar(u"SELECT DEFPG FROM T_FPGTO WHERE CDFPG = ?"_s, {h.fPgto}).toString().trimmed();

    auto r = std::make_unique<report::Report>(carta());
    r->info().title = u"Pedido de Compra"_s;
    // Shared ownership lets the table live on with the report after this function returns. The
    // names are the contract with the detail labels, and addRow must give its values in this same
    // order. "fab" is no column of the page; it feeds the second line of an item.
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cditem"_s, u"qtde"_s, u"und"_s, u"emb"_s, u"deitem"_s, u"qtdemb"_s, u"peso"_s, u"pesototal"_s,
                    u"preco"_s, u"ipi"_s, u"total"_s, u"fab"_s});
    Currency embalagens;
    for (const LinhaDoPedido &l : p.linhas) {
        // Added up from the values and not from the two-decimal texts, so the footer can show
        // digits the lines do not.
        embalagens += l.embalagens();
        dados->addRow({QString::number(l.cditem), texto::quantidade(l.qtdeSol, 2), l.unditem, texto::quantidade(l.embitem, 2),
                       l.deitem, l.embalagens().toString(2), texto::quantidade(l.pesoUnit, 2), texto::quantidade(l.pesoTotal(), 2),
                       l.valcmp.toString(2), l.vlIpi().toString(2), l.totalPro().toString(2), l.codDoFab.trimmed()});
    }
    r->setDataSource(dados);
    const double largura = 195.9;

    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 86);
    cab.addBox({0, 0, largura, 32});
    // A copy, because logoDaEmpresa changes the flag to tell which picture it really found.
    bool expandida = e.logoExpandida;
    bool maiusculas = false;
    const QImage logo = logoDaEmpresa(e, expandida, maiusculas, aviso);
    // Three layouts: the wide logo replaces the company's lines, a square picture has them beside
    // it, and without a picture they are centred across the space. They end at 111.5, 122 and 122,
    // clear of the title block that starts at 125.
    if (!logo.isNull() && expandida) {
        cab.addImage({0.5, 0.8, 111, 26.5}).setImage(logo);
    } else if (!logo.isNull()) {
        cab.addImage({2, 2, 28, 28}).setImage(logo);
        cabecalhoDaEmpresa(cab, e, 32, 90, Qt::AlignLeft, false);
    } else {
        cabecalhoDaEmpresa(cab, e, 2, 120, Qt::AlignHCenter, maiusculas);
    }
    cab.addLabel({125, 2, 70, 7}, u"Pedido de Compra Nº"_s).setFont(fonte(13, true)).setAlignment(Qt::AlignRight);
    cab.addLabel({125, 9, 70, 6}, QString::number(nrreq).rightJustified(7, u'0'))
        .setFont(fonte(12, true))
        .setAlignment(Qt::AlignRight);
    cab.addMemo({125, 15, 70, 10},
                u"Após o faturamento deste, favor enviar antecipado cópia das notas fiscais e faturas com valores e "
                "vencimentos a serem pagos, informar também o número de nosso pedido no corpo das notas e faturas."_s)
        .setFont(fonte(5.5, true))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({125, 26, 70, 5}, u"Data do Pedido "_s + h.dtReq.toString(u"dd/MM/yyyy"_s))
        .setFont(fonte(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 34, 95, 5}, u"DADOS DO FORNECEDOR"_s).setFont(fonte(8, true));
    cab.addLabel({100, 34, 95, 5}, u"DADOS DA TRANSPORTADORA"_s).setFont(fonte(8, true));
    // Eight lines here and eight for the carrier, from y = 39 in steps of 4.5: the last ends at
    // 75, just above the rule at 76. One more line in either list would cross it.
    const QStringList dadosDoFornecedor{
        u"Nome: "_s + fornecedor.defor,       u"CNPJ: "_s + fornecedor.cnpj + u"   I.E: "_s + fornecedor.ie,
        u"Endereço: "_s + fornecedor.endfor,  u"Bairro: "_s + fornecedor.baifor,
        u"Cidade: "_s + fornecedor.cidade,    u"Fone: "_s + fornecedor.ddd + u" "_s + fornecedor.fone,
        u"Fax: "_s + fornecedor.fax,          u"Contato: "_s + fornecedor.contato};
    // CIF or FOB comes from the print options and the freight value from the order. The city is
    // printed only for a carrier code above zero, which keeps a bare " - " off the page when no
    // carrier was chosen.
    const QStringList dadosDaTransportadora{
        u"Nome: "_s + transportadora.defor,   u"Endereço: "_s + transportadora.endfor,
        u"Bairro: "_s + transportadora.baifor, u"Cidade: "_s + (h.codTrs > 0 ? transportadora.cidade : QString()),
        u"Fone: "_s + transportadora.fone,    u"Fax: "_s + transportadora.fax,
        u"Tipo Frete: "_s + (o.cif ? u"CIF"_s : u"FOB"_s), u"Valor Frete: "_s + h.vlFre.toString(2)};
    for (int i = 0; i < dadosDoFornecedor.size(); ++i)
        cab.addLabel({0, 39.0 + i * 4.5, 98, 4.5}, dadosDoFornecedor.at(i)).setFont(fonte(7.5));
    for (int i = 0; i < dadosDaTransportadora.size(); ++i)
        cab.addLabel({100, 39.0 + i * 4.5, 95, 4.5}, dadosDaTransportadora.at(i)).setFont(fonte(7.5));
    cab.addLine({0, 76}, {largura, 76});
    // One entry describes both the heading and the detail label of a column, so position, width
    // and alignment cannot drift apart.
    struct Coluna
    {
        double x, w;
        const char *titulo, *campo;
        bool direita;
    };
    // Each campo must be spelled as in the data table. The last column starts at 178 and is 17.9
    // wide, reaching the 195.9 of the printable width exactly; widening one column means taking
    // the space from another.
    const Coluna colunas[] = {
        {0, 14, "Código", "cditem", false},  {14, 14, "Qtde", "qtde", true},      {29, 9, "Und", "und", false},
        {38, 10, "Emb", "emb", true},        {49, 58, "Descrição", "deitem", false}, {107, 15, "Qtde / Emb", "qtdemb", true},
        {122, 13, "Peso Kg", "peso", true},  {135, 15, "Peso Total", "pesototal", true},
        {150, 15, "Preço", "preco", true},   {165, 13, "IPI", "ipi", true},       {178, 17.9, "Total", "total", true}};
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 9);
    for (const Coluna &c : colunas) {
        // The titles carry accents and are read as UTF-8; the field names are plain ASCII, so
        // Latin-1 is enough for them.
        cab.addLabel({c.x, 78, c.w, 5}, QString::fromUtf8(c.titulo))
            .setFont(fonte(7.5, true))
            .setAlignment(c.direita ? Qt::AlignRight : Qt::AlignLeft);
        detalhe.addLabel({c.x, 0, c.w, 4.5}, report::field(QString::fromLatin1(c.campo)))
            .setFont(fonte(7.5))
            .setAlignment(c.direita ? Qt::AlignRight : Qt::AlignLeft);
    }
    // The maker's code on a second line, for the items that have one, when asked.
    const bool comFabricante = o.codigoDoFabricante;
    // These functions run when the report is printed, after this one has returned. They therefore
    // hold the flag by copy, as the options object may be gone by then.
    detalhe.addLabel({49, 4.5, 80, 4.5}, [](const report::Context &c) {
               return u"Código: "_s + c.value(u"fab"_s).toString();
           })
        .setFont(fonte(7, false, true))
        .setVisibleWhen([comFabricante](const report::Context &c) {
            return comFabricante && !c.value(u"fab"_s).toString().isEmpty();
        });
    // The row takes 9 mm with the maker's code and 4.5 without it. The condition must stay equal
    // to the label's own: if they differed, the code would fall outside its row or leave an empty
    // gap.
    detalhe.setBeforePrint([comFabricante](report::BandEvent &ev) {
        ev.height = comFabricante && !ev.context.value(u"fab"_s).toString().isEmpty() ? 9.0 : 4.5;
    });

    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 62);
    resumo.addLine({0, 1}, {largura, 1});
    resumo.addLabel({0, 2, 100, 5}, u"OBSERVAÇÕES GERAIS"_s).setFont(fonte(8, true));
    int linha = 0;
    // Three lines, at 7, 11.5 and 16, end at 20.5, before the payment term at 22. A blank
    // observation keeps its place and prints its bullet alone.
    for (const QString &obs : {h.obscmp, h.obs2, h.obs3})
        resumo.addLabel({0, 7.0 + 4.5 * linha++, 120, 4.5}, u"● "_s + obs.trimmed()).setFont(fonte(7.5));
    resumo.addLabel({0, 22, 120, 5}, u"Prazo de Pagamento: "_s + condicao).setFont(fonte(8));
    resumo.addLabel({0, 27, 60, 5}, u"Peso Total Kg: "_s + texto::quantidade(h.pesobr, 2)).setFont(fonte(8));
    resumo.addLabel({60, 27, 60, 5}, u"Previsão de Chegada: "_s + h.prvEnt.toString(u"dd/MM/yyyy"_s)).setFont(fonte(8));
    // The third entry, index 2, is the one printed in bold below; a row inserted above it moves
    // the emphasis unless that index changes too. The total comes from totalDoPedido(), the other
    // amounts from the header's fields.
    const QList<std::pair<QString, QString>> totais{{u"Subtotal"_s, h.totpro.toString(2)},
                                                    {u"Desconto"_s, h.vlDesc.toString(2)},
                                                    {u"Total"_s, h.totalDoPedido().toString(2)},
                                                    {u"Valor IPI:"_s, h.vlIPI.toString(2)},
                                                    {u"Embalagens"_s, texto::quantidade(embalagens, 4)}};
    for (int i = 0; i < totais.size(); ++i) {
        resumo.addLabel({135, 2.0 + i * 4.5, 30, 4.5}, totais.at(i).first).setFont(fonte(8, i == 2));
        resumo.addLabel({165, 2.0 + i * 4.5, 30.9, 4.5}, totais.at(i).second)
            .setFont(fonte(8, i == 2))
            .setAlignment(Qt::AlignRight);
    }
    // Two signature rules, the buying company on the left and its purchasing department on the
    // right, each with its captions centred over the same 85 mm.
    resumo.addLine({5, 44}, {90, 44});
    resumo.addLabel({5, 45, 85, 4}, e.apelido).setFont(fonte(7)).setAlignment(Qt::AlignHCenter);
    resumo.addLabel({5, 49, 85, 4}, u"CNPJ: "_s + AplicarMascara(e.cnpjemp, u"**.***.***/****-**"_s))
        .setFont(fonte(7))
        .setAlignment(Qt::AlignHCenter);
    resumo.addLabel({5, 53, 85, 4}, u"I.E: "_s + e.ieemp).setFont(fonte(7)).setAlignment(Qt::AlignHCenter);
    resumo.addLine({105, 44}, {190, 44});
    resumo.addLabel({105, 45, 85, 4}, u"Departamento de Compras"_s).setFont(fonte(7)).setAlignment(Qt::AlignHCenter);
    resumo.addLabel({105, 49, 85, 4}, e.emailemp).setFont(fonte(7)).setAlignment(Qt::AlignHCenter);
    resumo.addLabel({140, 57, 55.9, 4}, u"Sistema Vendrix"_s)
        .setFont(fonte(6, true, true))
        .setAlignment(Qt::AlignRight);
    return r;
}

// Lays out the order as a request for prices: quantities and weights are filled in, and the
// order's own prices are left out of the table. The supplier and the payment term arrive as ready
// text, so the sheet does not depend on the supplier recorded in the order.
std::unique_ptr<report::Report> RelatorioDaCotacao(Session &s, const PedidoDeCompra &p, int cdemp,
                                                   const QString &fornecedor, const QString &condicao)
{
    const Empresa e = empresa(s, cdemp);
    auto r = std::make_unique<report::Report>(carta());
    r->info().title = u"COTAÇÃO DE PREÇOS"_s;
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cditem"_s, u"deitem"_s, u"qtde"_s, u"und"_s, u"peso"_s});
    Currency peso;
    for (const LinhaDoPedido &l : p.linhas) {
        peso += l.pesoTotal();
        // Here "peso" is the weight of the whole line, unlike the order report, where that name
        // holds the unit weight. The column therefore adds up to the total in the summary.
        dados->addRow({QString::number(l.cditem), l.deitem, texto::quantidade(l.qtdeSol, 2), l.unditem,
                       texto::quantidade(l.pesoTotal(), 2)});
    }
    r->setDataSource(dados);
    const double largura = 195.9;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 40);
    cab.addLabel({0, 0, 120, 7}, e.deemp).setFont(fonte(12, true));
    cab.addLabel({0, 7, 120, 4.5}, e.endemp + u" - "_s + e.baiemp + u" - "_s + e.cidemp + u"/"_s + e.estemp)
        .setFont(fonte(7.5));
    cab.addLabel({0, 11.5, 120, 4.5}, u"CEP: "_s + e.cepemp + u" - Fone: ("_s + e.dddemp + u") "_s + e.fonemp)
        .setFont(fonte(7.5));
    cab.addLabel({120, 0, 75.9, 7}, u"COTAÇÃO DE PREÇOS"_s).setFont(fonte(12, true)).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 18, 120, 5}, u"Prazo de Pagamento: "_s + condicao).setFont(fonte(8));
    QFont nome = fonte(8, true, true);
    cab.addLabel({0, 23, 25, 5}, u"Fornecedor:"_s).setFont(fonte(8));
    cab.addLabel({25, 23, 110, 5}, fornecedor).setFont(nome);
    cab.addLabel({140, 23, 30, 5}, u"Dias de Validade"_s).setFont(fonte(8));
    // Left empty for the supplier to write for how many days the prices hold.
    cab.addBox({170, 22.5, 25.9, 6});
    struct Coluna
    {
        double x, w;
        const char *titulo;
    };
    // Seven headings for five data fields: price and total have no value to show. The first five
    // entries must keep the order of the field names in campos, because the detail loop pairs them
    // by index.
    const Coluna colunas[] = {{0, 18, "Código"}, {18, 82, "Descrição"}, {100, 18, "Qtde"}, {118, 12, "Und."},
                              {130, 20, "Peso Kg"}, {150, 22, "Preço"}, {172, 23.9, "Total"}};
    for (const Coluna &c : colunas)
        cab.addLabel({c.x, 33, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(fonte(8, true));
    cab.addLine({0, 38.5}, {largura, 38.5});
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 6);
    const char *campos[] = {"cditem", "deitem", "qtde", "und", "peso"};
    for (int i = 0; i < 5; ++i)
        detalhe.addLabel({colunas[i].x, 0.5, colunas[i].w, 4.5}, report::field(QString::fromLatin1(campos[i])))
            .setFont(fonte(8));
    // The supplier writes its price and total in the boxes.
    detalhe.addBox({150, 0.3, 21, 5.4});
    // The boxes repeat the 150 and 172 of the last two headings, so they must be moved along with
    // them. The price box is 21 wide in a column of 22, which leaves 1 mm between the two.
    detalhe.addBox({172, 0.3, 23.9, 5.4});
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 44);
    resumo.addLine({0, 0.5}, {largura, 0.5});
    resumo.addLabel({0, 2, 60, 5}, u"Peso Total: "_s + texto::quantidade(peso, 2)).setFont(fonte(8));
    const char *caixas[] = {"Subtotal", "Desconto", "Total"};
    // Boxes 6 mm high every 7 mm, from 1.5: the third ends at 21.5, above the note at 26 and the
    // seller's signature rule at 30. The captions start half a millimetre lower, to sit within
    // their boxes' height.
    for (int i = 0; i < 3; ++i) {
        resumo.addLabel({140, 2.0 + i * 7, 30, 5}, QString::fromLatin1(caixas[i])).setFont(fonte(8));
        resumo.addBox({170, 1.5 + i * 7, 25.9, 6});
    }
    resumo.addLine({5, 30}, {90, 30});
    resumo.addLabel({5, 31, 85, 4}, u"Vendedor"_s).setFont(fonte(7)).setAlignment(Qt::AlignHCenter);
    resumo.addMemo({100, 26, 95.9, 10},
                   u"Favor remeter os preços juntamente com o desconto devido e assinatura do vendedor (do "
                   "fornecedor) responsável pela cotação."_s)
        .setFont(fonte(7));
    resumo.addLabel({140, 38, 55.9, 4}, u"Sistema Vendrix"_s)
        .setFont(fonte(6, false, true))
        .setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::stock
