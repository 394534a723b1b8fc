#include "core/report/Report.h"
#include "stock/purchasing/ImpressaoDoPedidoDeCompra.h"
#include "stock/purchasing/PedidoDeCompra.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using Qt::StringLiterals::operator""_s;

// Returns a plain picture of the given size encoded as `formato` ("PNG" or "JPG"), so the tests
// need no picture files of their own.
QByteArray imagem(const char *formato, QSize tamanho)
{
    QImage i(tamanho, QImage::Format_RGB32);
    // A QImage made from a size alone has undefined pixels, hence the fill.
    i.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    i.save(&b, formato);
    return bytes;
}

// The CA of the stand-in trusted as the installation's extra CA.
struct CaDeTeste
{
    // The variable lasts as long as the object; the destructor removes it so that later tests in
    // the same process do not inherit it.
    CaDeTeste() { qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8()); }
    ~CaDeTeste() { qunsetenv("VENDRIX_EXTRA_CA"); }
};

class LogoDoPedidoTest : public RecebimentoTest
{
protected:
    // The pictures the order's header shows.
    static QList<QSize> imagens(report::Report &r)
    {
        // Goes through each page, so a header repeated on a second page would list its picture
        // twice. The order has a single line, and the tests expect one picture at most.
        QList<QSize> l;
        for (const report::DisplayPage &p : r.build().pages)
            for (const report::DisplayItem &i : p.items)
                if (i.kind == report::DisplayItem::Kind::Image && i.band == u"cabecalho")
                    l << i.image.size();
        return l;
    }
    // An order to supplier 7 with one line, two units of item 10. The line is posted before the
    // totals are recalculated, since they are drawn from the order's lines.
    stock::PedidoDeCompra pedido()
    {
        stock::PedidoDeCompra p;
        p.cabecalho.codFor = 7;
        p.cabecalho.empfor = 1;
        p.cabecalho.empfat = 1;
        p.cabecalho.dtReq = QDateTime(QDate(2024, 3, 25), QTime(0, 0));
        stock::LinhaDoPedido l;
        l.cditem = 10;
        l.qtdeSol = m("2");
        stock::PostarLinha(db(), p, l, 1, false);
        stock::RecalcularTotais(p);
        return p;
    }

    // The order printed with the logo at `endereco`: the pictures of its
    // header, and the download's message when `aviso` is given (none
    // otherwise).
    std::unique_ptr<report::Report> comLogo(const stock::PedidoDeCompra &p, const QString &endereco,
                                            const QList<QSize> &figuras, const char *aviso)
    {
        // Overwrites the address left by the previous case, so cases can follow one another in one
        // database.
        db().command(u"UPDATE T_EMP SET LOGONFE = ? WHERE CDEMP = 1"_s, {endereco});
        QString recebido;
        auto r = stock::RelatorioDoPedidoDeCompra(db(), p, 1, {}, &recebido);
        // Compares the whole list: an empty `figuras` demands a header without pictures, not
        // merely without this logo.
        EXPECT_EQ(imagens(*r), figuras);
        if (QByteArray(aviso).isEmpty())
            EXPECT_TRUE(recebido.isEmpty()) << recebido.toStdString();
        else
            EXPECT_TRUE(recebido.startsWith(QString::fromUtf8(aviso))) << recebido.toStdString();
        return r;
    }

    // Members are built in this order and destroyed in reverse: the home and the CA variable are
    // in place before the server starts, and the server is gone before the variable is removed.
    ScopedHome home;
    CaDeTeste ca;
    StandInServer servidor;
};

TEST_P(LogoDoPedidoTest, LogoPelaInternetOuAvisoEAImpressaoSegue)
{
    // Just these two paths are served. The "nenhuma" addresses below have no route, which is what
    // makes their downloads fail.
    servidor.route("GET", "/logos/empresa.png", StandInResponse::bytes("image/png", imagem("PNG", {12, 6})));
    servidor.route("GET", "/logos/empresa.jpg", StandInResponse::bytes("image/jpeg", imagem("JPG", {10, 5})));
    struct Caso
    {
        const char *caminho;
        QList<QSize> figuras;
        const char *aviso;
    };
    // Each kind of file has its own message: a failed PNG names its type, a failed JPEG does not.
    const Caso casos[] = {
        {"/logos/empresa.png", {QSize(12, 6)}, ""},
        {"/logos/empresa.jpg", {QSize(10, 5)}, ""},
        // Not found: the message, and the company's lines without a picture
        // (no default picture in this home).
        {"/logos/nenhuma.png", {}, "Erro ao carregar imagem PNG: "},
        {"/logos/nenhuma.jpg", {}, "Erro ao carregar imagem: "},
    };
    const stock::PedidoDeCompra p = pedido();
    db().command(u"UPDATE T_EMP SET FANTEMP = 'PAPELARIA CENTRAL' WHERE CDEMP = 1"_s);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caminho);
        auto r = comLogo(p, servidor.url(QString::fromLatin1(k.caminho)), k.figuras, k.aviso);
        // The company's name is looked for in each case, with or without a logo, since a failed
        // download must not cost the order its header text.
        bool empresa = false;
        for (const report::DisplayPage &pg : r->build().pages)
            empresa = empresa || pg.findText(u"PAPELARIA CENTRAL"_s);
        EXPECT_TRUE(empresa) << "the company's lines beside or instead of the logo";
    }
}

// The logo's request as the server receives it: the user agent
// "Mozilla/5.0" for both kinds; a JPEG asks for pictures and follows a
// redirect, a PNG neither (a redirect is then its message); blanks of the
// file's name go as "%20".
TEST_P(LogoDoPedidoTest, PedidoDoLogoComoChegaAoServidor)
{
    servidor.route("GET", "/a/logo.jpg", StandInResponse::bytes("image/jpeg", imagem("JPG", {10, 5})));
    // The same picture is served under the plain and the "%20" spelling, so the download succeeds
    // whichever one the server matches; the spelling actually sent is checked on the recorded
    // target.
    servidor.route("GET", "/a/logo da loja.png", StandInResponse::bytes("image/png", imagem("PNG", {12, 6})));
    servidor.route("GET", "/a/logo%20da%20loja.png", StandInResponse::bytes("image/png", imagem("PNG", {12, 6})));
    servidor.route("GET", "/r/logo.jpg", StandInResponse::redirect(servidor.url(u"/a/outro.jpg"_s).toUtf8()));
    servidor.route("GET", "/a/outro.jpg", StandInResponse::bytes("image/jpeg", imagem("JPG", {8, 4})));
    servidor.route("GET", "/r/logo.png", StandInResponse::redirect(servidor.url(u"/a/outro.png"_s).toUtf8()));
    // Served although no request for it is expected: if a PNG did follow the redirect, a 6 x 3
    // picture and a second path would appear, and the case would fail on both.
    servidor.route("GET", "/a/outro.png", StandInResponse::bytes("image/png", imagem("PNG", {6, 3})));
    struct Caso
    {
        const char *regra, *endereco;
        QList<QByteArray> pedidos; // the paths the server was asked, in order
        bool pedeFiguras;          // "Accept: image/*,*/*;q=0.8" (else the client's own)
        QList<QSize> figuras;
        const char *aviso;
    };
    const Caso casos[] = {
        {"a JPEG asks for pictures", "/a/logo.jpg", {"/a/logo.jpg"}, true, {QSize(10, 5)}, ""},
        {"a PNG does not", "/a/logo da loja.png", {"/a/logo%20da%20loja.png"}, false, {QSize(12, 6)}, ""},
        {"a JPEG follows a redirect", "/r/logo.jpg", {"/r/logo.jpg", "/a/outro.jpg"}, true,
         {QSize(8, 4)}, ""},
        {"a PNG does not follow one", "/r/logo.png", {"/r/logo.png"}, false, {}, "Erro ao carregar imagem PNG: "},
    };
    const stock::PedidoDeCompra p = pedido();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        // The server keeps the requests of earlier cases, so the count before the print marks
        // where this case's own begin.
        const int antes = servidor.requestCount();
        comLogo(p, servidor.url(QString::fromLatin1(k.endereco)), k.figuras, k.aviso);
        const QList<StandInRequest> todos = servidor.requests();
        QList<QByteArray> caminhos;
        for (qsizetype i = antes; i < todos.size(); ++i) {
            caminhos << todos.at(i).target;
            EXPECT_EQ(todos.at(i).header("User-Agent"), QByteArray("Mozilla/5.0")) << todos.at(i).target.toStdString();
            // Compares two truths: a JPEG must send exactly this header, and a PNG must send
            // something else. The request after a redirect is held to the same rule as the first.
            EXPECT_EQ(todos.at(i).header("Accept") == QByteArray("image/*,*/*;q=0.8"), k.pedeFiguras)
                << todos.at(i).target.toStdString() << " Accept: " << todos.at(i).header("Accept").toStdString();
        }
        // Checks number and order as well as the paths, so a repeated download would fail here
        // too.
        EXPECT_EQ(caminhos, k.pedidos);
    }
}

// The wide logo in place of the company's lines; when its file is missing
// no picture at all (not the small logo) and the lines in upper case.
TEST_P(LogoDoPedidoTest, LogoExpandidaOuAsLinhasDaEmpresaEmMaiusculas)
{
    const QString larga = home.path() + u"/larga.png"_s;
    const QString pequena = home.path() + u"/pequena.png"_s;
    // Fatal, because a file that was not written would look just like the missing logo tested
    // further down.
    ASSERT_TRUE(QImage::fromData(imagem("PNG", {42, 10})).save(larga));
    ASSERT_TRUE(QImage::fromData(imagem("PNG", {8, 8})).save(pequena));
    const stock::PedidoDeCompra p = pedido();
    // Collects the texts of the header band as whole items. The list's contains() then asks for an
    // item equal to the name, capitals included, so "Papelaria Central" and "PAPELARIA CENTRAL"
    // are told apart.
    const auto textos = [](report::Report &r) {
        QStringList t;
        for (const report::DisplayPage &pg : r.build().pages)
            for (const report::DisplayItem &i : pg.items)
                if (i.kind == report::DisplayItem::Kind::Text && i.band == u"cabecalho")
                    t << i.text();
        return t;
    };
    // Both logos are set, the wide one in LOCALLOGO and the small one in LOGONFE, and the names
    // are stored in mixed case, so that the capitals seen later can come from the print alone.
    db().command(u"UPDATE T_EMP SET LOGOEXPANDIDASN = 'S', LOCALLOGO = ?, LOGONFE = ?, FANTEMP = 'Papelaria Central', "
                 "DEEMP = 'Central Comercio Ltda', ENDEMP = 'Rua das Flores' WHERE CDEMP = 1"_s,
                 {larga, pequena});
    {
        QString aviso;
        auto r = stock::RelatorioDoPedidoDeCompra(db(), p, 1, {}, &aviso);
        // 42 x 10 is the wide logo; the small one would show as 8 x 8, and both together as two
        // entries.
        EXPECT_EQ(imagens(*r), QList<QSize>{QSize(42, 10)});
        EXPECT_FALSE(textos(*r).contains(u"Papelaria Central"_s)) << "the picture holds the company";
        EXPECT_TRUE(aviso.isEmpty());
    }
    // Only the wide logo's path changes. The small logo's file is still there and still set, so an
    // empty picture list shows that it is not used as a substitute.
    db().command(u"UPDATE T_EMP SET LOCALLOGO = ? WHERE CDEMP = 1"_s, {home.path() + u"/nenhuma.png"_s});
    {
        // Passes no place for the download's message, which the report accepts.
        auto r = stock::RelatorioDoPedidoDeCompra(db(), p, 1, {}, nullptr);
        EXPECT_TRUE(imagens(*r).isEmpty()) << "no picture, not the small logo either";
        const QStringList t = textos(*r);
        EXPECT_TRUE(t.contains(u"PAPELARIA CENTRAL"_s)) << t.join(u" | "_s).toStdString();
        EXPECT_TRUE(t.contains(u"CENTRAL COMERCIO LTDA"_s)) << t.join(u" | "_s).toStdString();
    }
}

VX_DB_TEST_SUITE(LogoDoPedidoTest);

} // namespace
} // namespace vx::test
