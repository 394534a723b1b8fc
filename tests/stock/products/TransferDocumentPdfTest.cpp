/*
 * Renders two stock documents, the transfer between stores and the stock movement, to real PDF
 * files and reads them back as text through the external pdftotext program, so the checks see what
 * is on the page. Both tests take the same path: fill a plain data structure by hand, pass it to
 * the report function, give the report to pdfEmTexto and look for captions and rows in the result.
 * No database takes part. Spacing in the extracted text follows the page layout, so rows are
 * compared after runs of blanks are collapsed. pdftotext must be found on the PATH.
 */
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "stock/inventory/RelatoriosDoEstoque.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The function returns a value, so it can use EXPECT but not ASSERT, which needs a void function.
// When the program does not start or end in time, the failure is recorded and the text so far,
// possibly empty, goes back to the caller.
QString pdfEmTexto(report::Report &r)
{
    // The directory is deleted with the PDF in it when the function returns, so the process has to
    // be done with the file by then.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"transferencia.pdf"_s);
    report::writePdf(r.build(), arquivo);
    QProcess p;
    // "-layout" keeps the cells of a row on one text line, and the final "-" sends the text to
    // standard output, where it is collected below.
    p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    EXPECT_TRUE(p.waitForFinished(30000))
        << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(TransferDocumentPdfTest, TheGraphicDocumentNamesTheStoresTheLinesAndWhoTookTheLoad)
{
    stock::DocumentoDaTransferencia d;
    d.numero = 42;
    d.origem = u"001 - CENTRO"_s;
    d.destino = u"002 - CENTRO SUL"_s;
    d.emissao = QDateTime(QDate(2026, 5, 4), QTime(10, 30));
    d.observacao = u"ENTREGAR PELA MANHÃ"_s;
    // The numbers use a dot as decimal mark and are dereferenced unchecked after parsing, so each
    // has to be valid. On paper 12.5 appears as "12,5" and 3 without decimals.
    const struct
    {
        qint64 cditem;
        const char *deitem, *und, *qtde, *emb;
    } linhas[] = {{10, "FARINHA", "KG", "12.5", "25"}, {20, "BOLO", "UN", "3", "1"}};
    for (const auto &k : linhas) {
        stock::LinhaDaTransferencia l;
        l.cditem = k.cditem;
        l.deitem = QString::fromUtf8(k.deitem);
        l.undven = QString::fromUtf8(k.und);
        l.qtde = *Currency::parseInvariant(QString::fromLatin1(k.qtde));
        l.qtembitem = *Currency::parseInvariant(QString::fromLatin1(k.emb));
        d.linhas << l;
    }
    auto r = stock::RelatorioDaTransferencia(d, u"JOSE DA CARGA"_s);
    const QString t = pdfEmTexto(*r);
    for (const QString &esperado :
         {u"Transferencia entre lojas Nº.: 000042"_s, u"Emitida em: 04/05/2026"_s, u"Página: 1"_s,
          u"Saída da Empresa: 001 - CENTRO"_s, u"Entrada na Empresa: 002 - CENTRO SUL"_s, u"Embalagem"_s,
          u"Descrição"_s, u"Total de Itens: 2"_s, u"Recebido em: ____/____/________"_s, u"OBSERVAÇÕES GERAIS"_s,
          u"ENTREGAR PELA MANHÃ"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    // Each line: its number, code, quantity, unit, package and description.
    const QStringList palavras = t.simplified().split(u' ');
    const QString corrido = palavras.join(u' ');
    EXPECT_TRUE(corrido.contains(u"1 000010 12,5 KG 25 FARINHA"_s)) << corrido.toStdString();
    EXPECT_TRUE(corrido.contains(u"2 000020 3 UN 1 BOLO"_s)) << corrido.toStdString();
    EXPECT_TRUE(corrido.contains(u"Nome do Recebedor JOSE DA CARGA"_s)) << corrido.toStdString();
    // The band's other captions, in their order.
    EXPECT_TRUE(corrido.contains(u"Qtde Preço Total Peso Total Und Peso Kg Emb Qtde / Emb IPI"_s))
        << corrido.toStdString();
}

TEST(MovementReportPdfTest, TheGraphicDocumentPrintsEveryHeaderAndEveryColumnOfEachLine)
{
    stock::DadosDoRelatorioDoMovimento d;
    d.documento.direcao = stock::DirecaoDoMovimento::Entrada;
    d.documento.motivo = u"Compra"_s;
    d.documento.numdoc = u"4471"_s;
    d.documento.observacao = u"CONFERIDO NA DOCA"_s;
    d.empresa = u"001 - CENTRO"_s;
    d.usuario = u"ESTOQ1"_s;
    d.ip = u"10.0.0.7"_s;
    d.impressao = QDateTime(QDate(2026, 5, 4), QTime(10, 30));
    const struct
    {
        qint64 cditem;
        const char *deitem, *und, *qtde, *emb, *fab, *nota;
    } linhas[] = {{10, "FARINHA", "KG", "12.5", "25", "MOINHO NORTE", "SACO RASGADO"},
                  {20, "BOLO", "UN", "3", "6", "DOCES FINOS", ""},
                  {30, "PARAFUSO", "UN", "0", "100", "CISER", ""}};
    for (const auto &k : linhas) {
        stock::LinhaDoMovimento l;
        l.cditem = k.cditem;
        l.deitem = QString::fromUtf8(k.deitem);
        l.undven = QString::fromUtf8(k.und);
        l.qtde = *Currency::parseInvariant(QString::fromLatin1(k.qtde));
        l.qtembitem = *Currency::parseInvariant(QString::fromLatin1(k.emb));
        l.mrcitem = QString::fromUtf8(k.fab);
        l.obsit = QString::fromUtf8(k.nota);
        d.documento.linhas << l;
    }
    // Copied after the lines were filled, so the outgoing transfer carries the same goods. The
    // destination is set twice: its code in the document and its printed text beside it.
    const auto transferencia = [&] {
        auto t = d;
        t.documento.direcao = stock::DirecaoDoMovimento::Saida;
        t.documento.motivo = u"Transferencia"_s;
        t.documento.destino = 2;
        t.destino = u"002 - CENTRO SUL"_s;
        return t;
    }();
    auto r = stock::RelatorioDoMovimento(d);
    const QString corrido = pdfEmTexto(*r).simplified();
    for (const QString &esperado :
         {u"MOVIMENTAÇÃO DE ESTOQUE"_s, u"DATA: 04/05/2026"_s, u"TIPO: Compra"_s, u"DOCUMENTO: 4471"_s,
          u"Especie: ENTRADA"_s, u"EMPRESA: 001 - CENTRO"_s, u"USUÁRIO: ESTOQ1"_s, u"I.P: 10.0.0.7"_s,
          u"OBS: CONFERIDO NA DOCA"_s, u"CÓDIGO QTDE UND QTD EMB DESCRICAO FABRICANTE"_s,
          // code, quantity, unit, package, description, manufacturer; the note below
          u"000010 12,5 KG 25 FARINHA MOINHO NORTE Obs: SACO RASGADO"_s, u"000020 3 UN 6 BOLO DOCES FINOS"_s})
        EXPECT_TRUE(corrido.contains(esperado)) << esperado.toStdString() << "\n" << corrido.toStdString();
    // A line of no quantity was not posted and is not printed.
    EXPECT_FALSE(corrido.contains(u"PARAFUSO"_s)) << corrido.toStdString();
    // With a transfer the reason comes out in capitals, while "Compra" above is printed as typed,
    // and the company line also names the destination.
    auto rt = stock::RelatorioDoMovimento(transferencia);
    const QString t = pdfEmTexto(*rt).simplified();
    EXPECT_TRUE(t.contains(u"TIPO: TRANSFERENCIA"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"EMPRESA: 001 - CENTRO --> PARA: 002 - CENTRO SUL"_s)) << t.toStdString();
}

} // namespace
} // namespace vx::test
