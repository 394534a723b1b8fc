// The text printouts of the stock documents against golden files
// (tests/stock/products/data/estoque/<case>.txt, windows-1252, LF between lines),
// control characters SO, SI and DC2 included.

#include "stock/inventory/MovimentacaoDeEstoque.h"
#include "tests/support/GoldenFolder.h"
#include "stock/inventory/Transferencias.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Reads an exact decimal written with a point, such as "1250.5", without passing through a
// floating-point number. The result is dereferenced at once, so the text has to be a well-formed
// number.
Currency c(const char *t)
{
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

// Joins the lines with LF and adds one after the last, so a golden file has to end with LF too.
// The comparison is made on encoded bytes, where an accented letter takes one byte.
void compararComOuro(const char *caso, const QStringList &linhas)
{
    QStringEncoder cp1252("windows-1252");
    const QByteArray obtido = cp1252.encode(linhas.join(u'\n') + u'\n');
    const QString caminho = QStringLiteral(VX_SOURCE_DIR "/tests/stock/products/data/estoque/") + QLatin1String(caso) +
                            u".txt"_s;
    compareWithGolden(caminho, obtido);
}

// Three lines: a long description with a fractional quantity (1250.5 at 1.2 makes 1500.6), a short
// one (3 at 10 makes 30) and one of quantity zero. A transfer differs only in having a
// destination.
stock::DocumentoDoMovimento documento(bool transferencia)
{
    stock::DocumentoDoMovimento d;
    d.direcao = stock::DirecaoDoMovimento::Saida;
    d.motivo = u"Avaria"_s;
    d.observacao = u"CAIXAS MOLHADAS NO DEPÓSITO DOS FUNDOS, CONFERIDAS PELO GERENTE DA LOJA"_s;
    if (transferencia)
        d.destino = 2;
    stock::LinhaDoMovimento a;
    a.cditem = 30;
    a.deitem = u"PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO COM PORCA"_s;
    a.undven = u"UN"_s;
    a.qtde = c("1250.5");
    a.preco = c("1.2");
    a.obsit = u"LOTE 44"_s;
    stock::LinhaDoMovimento b;
    b.cditem = 10;
    b.deitem = u"FARINHA"_s;
    b.undven = u"KG"_s;
    b.qtde = c("3");
    b.preco = c("10");
    stock::LinhaDoMovimento zero = b;
    zero.cditem = 11;
    zero.qtde = Currency();
    d.linhas = {a, b, zero};
    return d;
}

// A fixed moment, since a date taken from the clock would change the printout at every run.
const stock::CabecalhoImpresso cabecalho{u"001 - CENTRO"_s, u"002 - CENTRO SUL"_s, u"-0000042"_s,
                                         QDateTime(QDate(2026, 5, 4), QTime(10, 30, 15))};

TEST(StockPrintoutTest, MovementDocumentsIn46And80Columns)
{
    compararComOuro("movimento46", stock::ImpressaoDoMovimento46(documento(false), cabecalho));
    compararComOuro("movimento80-transferencia", stock::ImpressaoDoMovimento80(documento(true), cabecalho));
}

TEST(StockPrintoutTest, TransferDocumentWithItsStub)
{
    stock::DocumentoDaTransferencia d;
    d.numero = 17;
    d.origem = u"001 - CENTRO"_s;
    d.destino = u"002 - CENTRO SUL"_s;
    d.emissao = cabecalho.emissao;
    // The curly quotes exist in windows-1252 but not in Latin-1, and the tab is a control
    // character inside the text.
    d.observacao = u"ENTREGAR ATÉ \u201cSEXTA\u201d\tÀ TARDE"_s;
    for (const auto &l : documento(false).linhas) {
        // Only the first two lines of the shared document reach the transfer.
        if (l.qtde.isZero())
            continue;
        stock::LinhaDaTransferencia t;
        t.cditem = l.cditem;
        t.deitem = l.deitem;
        t.undven = l.undven;
        t.qtde = l.qtde;
        t.preco = l.preco;
        d.linhas << t;
    }
    compararComOuro("transferencia", stock::ImpressaoDaTransferencia(d));
}

} // namespace
} // namespace vx::test
