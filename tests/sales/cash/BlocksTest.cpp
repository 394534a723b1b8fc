/*
 * Checks small parts of the cash desk that need no database: the list of sale, payment and
 * complement lines, the values derived from a payment condition, the chained product setters, the
 * PIX receipt, the printed layouts and the receipt's parties. The list is mostly read through its
 * model roles, so what is compared is the text a view receives. Layouts are written to real PDF
 * files and read back with pdftotext and pdfimages, so both programs must be installed.
 */
#include "core/entities/TT_ITENS.h"
#include "core/util/Error.h"
#include "registers/customers/TFPgto.h"
#include "registers/customers/iItens.h"
#include "sales/cash/ListaDeLinhas.h"
#include "sales/cash/TCaixaRecPix.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using sales::ListaDeLinhas;

// A role without a value gives an empty string here, so a missing role shows up as a text mismatch
// and not as a crash.
QString papel(const ListaDeLinhas &l, int linha, int p)
{
    return l.data(l.index(linha), p).toString();
}

TEST(LineListTest, SaleLinesAsTheCounterShowsThem)
{
    // The first case needs a product that falls between two cents: 3,33 x 1,5 = 4,995, shown as
    // 4,99 where rounding would give 5,00. The last one cuts 1,2345 x 1234,5 = 1523,99025 to
    // 1.523,99 and keeps the four decimals of the price.
    struct Caso
    {
        const char *nome;
        int cditem;
        // informado is the total handed to AddItemPDV: -1 asks for price times quantity, while 0
        // is a total like any other and is shown as R$ 0,00.
        double preco, qtd, informado;
        QString codigo, quantidade, preco_, total;
    } casos[] = {
        {"the total is truncated, not rounded", 42, 3.33, 1.5, -1, u"0000000000042"_s, u"1,50"_s, u"R$ 3,33"_s, u"R$ 4,99"_s},
        {"a given zero stays zero", 1, 10, 2, 0, u"0000000000001"_s, u"2,00"_s, u"R$ 10,00"_s, u"R$ 0,00"_s},
        {"a given total is kept", 1, 10, 2, 19.5, u"0000000000001"_s, u"2,00"_s, u"R$ 10,00"_s, u"R$ 19,50"_s},
        {"three decimals of quantity", 7, 8, 0.125, -1, u"0000000000007"_s, u"0,125"_s, u"R$ 8,00"_s, u"R$ 1,00"_s},
        {"thousands are grouped", 7, 1.2345, 1234.5, -1, u"0000000000007"_s, u"1.234,50"_s, u"R$ 1,2345"_s, u"R$ 1.523,99"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        ListaDeLinhas l;
        l.AddItemPDV(1, k.cditem, u"Caneta Azul"_s, k.preco, k.qtd, u"UN"_s, 3, 1, k.informado);
        EXPECT_EQ(papel(l, 0, ListaDeLinhas::PapelCodigo), k.codigo);
        EXPECT_EQ(papel(l, 0, ListaDeLinhas::PapelQuantidade), k.quantidade);
        EXPECT_EQ(papel(l, 0, ListaDeLinhas::PapelPreco), k.preco_);
        EXPECT_EQ(papel(l, 0, ListaDeLinhas::PapelTotal), k.total);
        // Upper and lower case belong to the display: the role gives CANETA AZUL, while the stored
        // line still holds the text as it was passed, checked below.
        EXPECT_EQ(papel(l, 0, ListaDeLinhas::PapelDescricao), u"CANETA AZUL"_s);
        EXPECT_EQ(papel(l, 0, ListaDeLinhas::PapelUnidade), u"un"_s);
        EXPECT_EQ(l.linha(0).idFrame, 0);
        EXPECT_EQ(l.linha(0).deitem, u"Caneta Azul"_s);
    }
}

TEST(LineListTest, PaymentLinesAndComplementTiles)
{
    ListaDeLinhas p;
    p.AddPagPDV(7, u"PIX"_s, 12.5, 1);
    p.AddPagPDV(1234, u"CARTAO DE CREDITO"_s, 1000, 3);
    // The code is padded to three digits but never cut, so 7 becomes 007 and 1234 stays whole.
    EXPECT_EQ(papel(p, 0, ListaDeLinhas::PapelTipoPagamento), u"007-PIX"_s);
    EXPECT_EQ(papel(p, 1, ListaDeLinhas::PapelTipoPagamento), u"1234-CARTAO DE CREDITO"_s);
    EXPECT_EQ(papel(p, 1, ListaDeLinhas::PapelValor), u"R$ 1.000,00"_s);
    EXPECT_EQ(p.linha(1).parcelas, 3);

    ListaDeLinhas c;
    for (int i = 0; i < 3; ++i)
        c.AddComplemento(42 + i, u"Bacon"_s, u"/nao/existe.JPG"_s);
    // Tiles pad the code to seven digits, unlike sale lines, which use thirteen.
    EXPECT_EQ(papel(c, 0, ListaDeLinhas::PapelCodigo), u"0000042"_s);
    // An empty result means the tile was toggled; a refusal returns the message to show.
    // EXPECT_FALSE therefore checks for success here.
    EXPECT_FALSE(c.AlternarSelecao(0, 2));
    EXPECT_FALSE(c.AlternarSelecao(1, 2));
    // A third tile over the limit stays unchecked and says why.
    EXPECT_EQ(c.AlternarSelecao(2, 2), std::optional<QString>(u"Você só pode selecionar até 2 complementos."_s));
    EXPECT_FALSE(c.linha(2).selecionado);
    EXPECT_EQ(c.selecionados(), 2);
    // Unchecking is allowed while the limit is reached. It brings the count from 2 to 1, which
    // makes room for the third tile on the next call.
    EXPECT_FALSE(c.AlternarSelecao(0, 2));
    EXPECT_FALSE(c.AlternarSelecao(2, 2));
    EXPECT_TRUE(c.linha(2).selecionado);
}

TEST(LineListTest, CancelFindAndClear)
{
    ListaDeLinhas l;
    // On an empty list the two lookups differ: by index the result is null, by code it is an item
    // whose CDITEM is 0, so a caller has to test each in its own way.
    EXPECT_EQ(l.LocalizarItem(0), nullptr);
    EXPECT_EQ(l.LocalizarItem(u"10"_s)->CDITEM(), 0);
    // Text that is not a number passes while the list has no lines; once there are lines, the same
    // kind of text throws Error, as checked further down.
    EXPECT_NO_THROW(l.LocalizarItem(u"x"_s));
    l.AddItemPDV(1, 10, u"Arroz"_s, 5, 2, u"KG"_s, 3, 1, -1);
    l.AddItemPDV(2, 20, u"Feijao"_s, 8, 1, u"KG"_s, 3, 1, -1);
    l.AddItemPDV(3, 10, u"Arroz tipo 1"_s, 6, 3, u"KG"_s, 3, 1, -1);
    EXPECT_EQ(l.cancelarItem(0), u"R$ 10,00"_s);
    // Twice: the same look and the same text.
    EXPECT_EQ(l.cancelarItem(0), u"R$ 10,00"_s);
    EXPECT_TRUE(l.data(l.index(0), ListaDeLinhas::PapelCancelado).toBool());
    EXPECT_FALSE(l.data(l.index(1), ListaDeLinhas::PapelCancelado).toBool());
    // An index past the end cancels nothing and gives an empty text.
    EXPECT_EQ(l.cancelarItem(9), QString());
    // The cancelled line counts by code; the last line gives the rest.
    const auto porCodigo = l.LocalizarItem(u"10"_s);
    EXPECT_EQ(porCodigo->CDITEM(), 10);
    EXPECT_EQ(porCodigo->QTEMBITEM(), Currency::fromInt(5));
    EXPECT_EQ(porCodigo->DEITEM(), u"Arroz tipo 1"_s);
    EXPECT_EQ(porCodigo->PRECO(), Currency::fromInt(6));
    const auto porIndice = l.LocalizarItem(1);
    ASSERT_NE(porIndice, nullptr);
    // Lookup by index takes the line's position from 0, not the sequence number given to
    // AddItemPDV, which is 2 for this line.
    EXPECT_EQ(porIndice->CDITEM(), 20);
    EXPECT_EQ(porIndice->UNDVEN(), u"KG"_s);
    EXPECT_THROW(l.LocalizarItem(u"dez"_s), Error);
    l.DeleteAll();
    EXPECT_EQ(l.rowCount(), 0);
}

TEST(PaymentObjectsTest, ConditionDerivedValues)
{
    struct Caso
    {
        const char *nome;
        QString defpg;
        // linhas is how many instalment rows the condition has, and it decides between card and
        // boleto. For 3X with 2 rows the instalments are 2, taken from the rows and not from the
        // text.
        int linhas;
        QString cartao;
        int parcelasCartao, parcelasBoleto;
    } casos[] = {
        {"3X without rows is a card", u"3X"_s, 0, u"S"_s, 3, 0},
        {"3X with rows is a boleto", u"3X"_s, 2, u"N"_s, 0, 2},
        {"no X", u"A VISTA"_s, 0, u"N"_s, 0, 0},
        {"a word before the X is no failure", u"CAIXA"_s, 0, u"N"_s, 0, 0},
        {"blanks around the number", u" 10 X SEM JUROS"_s, 0, u"S"_s, 10, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Without rows, a number before the X makes a card: 10 X gives 10 even with blanks around
        // it. In CAIXA the text before the X is no number, so the condition counts as neither card
        // nor boleto.
        const auto d = registers::DerivarCondicao(k.defpg, k.linhas);
        EXPECT_EQ(d.Cartao, k.cartao);
        EXPECT_EQ(d.ParcelasCartao, k.parcelasCartao);
        EXPECT_EQ(d.ParcelasBoleto, k.parcelasBoleto);
    }
}

TEST(PaymentObjectsTest, ChainedSettersChangeOneItem)
{
    std::shared_ptr<registers::iItens> item = registers::TItens::New();
    // Each setter returns the item itself, so the whole chain has to end on the object that New()
    // made. A setter returning a copy would leave item unchanged and fail the address check.
    registers::iItens &mesmo = item->cditem(42).deitem(u"CANETA"_s).preco(2.5).Saldogeral(10);
    EXPECT_EQ(&mesmo, item.get());
    EXPECT_EQ(item->cditem(), 42);
    EXPECT_EQ(item->deitem(), u"CANETA"_s);
    EXPECT_EQ(item->preco(), 2.5);
    EXPECT_EQ(item->Saldogeral(), 10);
    // A field that was never set reads as an empty text.
    EXPECT_EQ(item->Negativo(), QString());

    sales::TCaixaRecPix pix;
    pix.Preparar(7, 35.9);
    pix.VLRECEBIDO = 35.9; // a dialog that did not confirm leaves nothing received
    EXPECT_EQ(pix.Recebido(), 0);
    pix.Preparar(7, 35.9);
    // Preparar put the 35,9 into VLRECEBER. Copying it is not enough: Recebido() gives the amount
    // only when confirmou is set as well.
    pix.VLRECEBIDO = pix.VLRECEBER;
    pix.confirmou = true;
    EXPECT_EQ(pix.Recebido(), 35.9);
}

} // namespace
} // namespace vx::test

#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "sales/cash/TF_RelColeta.h"
#include "tests/support/TestEnv.h"

#include <QImage>
#include <QProcess>

namespace vx::test {
namespace {

// Images drawn in a PDF, by pdfimages' list (two header lines).
int imagensNoPdf(const QString &arquivo)
{
    // Trimming drops the final line break, so a PDF without images gives two lines and a count of
    // 0. Empty output still splits into one piece and gives -1, so a tool that printed nothing
    // does not pass for a PDF without images.
    return int(programOutput(u"pdfimages"_s, {u"-list"_s, arquivo}).trimmed().split(u'\n').size()) - 2;
}

TEST(CollectionLayoutsTest, PaymentOrderAndTicketOnRollsWithTheLogoWhenPresent)
{
    // Has to come before the first layout: the logos are saved under this home and looked for by
    // the layouts built later in the test.
    ScopedHome home;
    sales::TF_RelColeta::OrdemImpressa o;
    o.ordem = u"0000041"_s;
    o.fornecedor = u"JOAO COLETOR"_s;
    o.usuario = u"CAIXA1"_s;
    o.total = Currency::fromInt(60);
    o.emissao = QDateTime(QDate(2024, 3, 25), QTime(9, 30));
    // The amounts are passed in, not worked out by the layout: 2,5 x 24,00 = 60,00, and the weight
    // is printed with three decimals.
    o.itens = {{700, u"COBRE"_s, *Currency::parseInvariant(u"2.5"), Currency::fromInt(24), Currency::fromInt(60)}};
    const QString semLogo = home.path() + u"/ordem-sem-logo.pdf"_s;
    report::writePdf(sales::TF_RelColeta::RLReport1(o)->build(), semLogo);
    const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, semLogo, u"-"_s});
    EXPECT_TRUE(texto.contains(u"ORDEM DE PAGAMENTO"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"ORDEM NR.: 0000041"_s));
    EXPECT_TRUE(texto.contains(u"2,500 X 24,00 = 60,00"_s));
    EXPECT_EQ(imagensNoPdf(semLogo), 0);

    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    // Fatal on failure, since without the file the next count would blame the layout for a missing
    // picture.
    ASSERT_TRUE(logo.save(home.path() + u"/logoColeta.jpg"_s, "JPG"));
    const QString comLogo = home.path() + u"/ordem-com-logo.pdf"_s;
    // The layout is built again from the same order; the one thing that changed is the logo file,
    // so the image comes from there.
    report::writePdf(sales::TF_RelColeta::RLReport1(o)->build(), comLogo);
    EXPECT_EQ(imagensNoPdf(comLogo), 1);

    sales::TF_RelColeta::Ficha f{u"17"_s, u"CAIXA1"_s, u"900"_s, o.emissao, {{u"2,000"_s, u"X-BURGUER COM BACON"_s}}};
    const QString ficha = home.path() + u"/ficha.pdf"_s;
    report::writePdf(sales::TF_RelColeta::RLFicha(f)->build(), ficha);
    const QString textoFicha = programOutput(u"pdftotext"_s, {u"-layout"_s, ficha, u"-"_s});
    EXPECT_TRUE(textoFicha.contains(u"FICHA Nº 17"_s)) << textoFicha.toStdString();
    EXPECT_TRUE(textoFicha.contains(u"X-BURGUER COM BACON"_s));
    EXPECT_EQ(imagensNoPdf(ficha), 0) << "the ticket's logo is its own file, not the collection's";
    ASSERT_TRUE(logo.save(home.path() + u"/LogoFicha.jpg"_s, "JPG"));
    const QString fichaComLogo = home.path() + u"/ficha-com-logo.pdf"_s;
    report::writePdf(sales::TF_RelColeta::RLFicha(f)->build(), fichaComLogo);
    EXPECT_EQ(imagensNoPdf(fichaComLogo), 1);

    // The figures agree with each other: 10 x 24 = 240 bought, 10 x 30 = 300 sold, and the
    // difference of 60 is what the report prints as Faturamento.
    sales::TF_RelColeta::Apuracao a{u"Entre: 01/03/2024 e 25/03/2024"_s, u"LOJA CENTRO"_s, QDate(2024, 3, 25),
                                    {{1, 700, u"COBRE"_s, Currency::fromInt(10), Currency::fromInt(24), Currency::fromInt(240),
                                      Currency::fromInt(30), Currency::fromInt(300), Currency::fromInt(60)}}};
    const QString apuracao = home.path() + u"/apuracao.pdf"_s;
    report::writePdf(sales::TF_RelColeta::RelApuracaoColeta(a)->build(), apuracao);
    const QString textoApuracao = programOutput(u"pdftotext"_s, {u"-layout"_s, apuracao, u"-"_s});
    EXPECT_TRUE(textoApuracao.contains(u"APURAÇÃO"_s));
    EXPECT_TRUE(textoApuracao.contains(u"Total Quilos: 10,000"_s)) << textoApuracao.toStdString();
    EXPECT_TRUE(textoApuracao.contains(u"Faturamento: 60,00"_s));
}

} // namespace
} // namespace vx::test

#include "finance/receivables/Recibo.h"
#include "sales/cash/LancamentoDeCaixa.h"

namespace vx::test {
namespace {

// Nature D makes a payment receipt: the shop stands as the payer in decli and the supplier signs.
// Nature C makes a receipt of money received, with the roles the other way round.
TEST(ReceiptTest, WhoSignsAndWhoPays)
{
    sales::Destinatario fornecedor{u"RECICLAGEM SUL LTDA"_s, u"RECICLA SUL"_s, u"RUA A"_s, u"CENTRO"_s, u"CAMPINAS"_s,
                                   u"SP"_s, u"13000-000"_s, u"11.222.333/0001-81"_s, u"ISENTO"_s};
    const auto saida = sales::PreencherRecibo({u"D"_s, u"RECICLAGEM SUL LTDA"_s, u"COLETA 41"_s,
                                              *Currency::parseInvariant(u"60.5"), u"LOJA CENTRO"_s,
                                              u"12.345.678/0001-95"_s, fornecedor});
    EXPECT_EQ(saida.Tag, finance::DadosDoRecibo::Tipo::Pagamento);
    EXPECT_EQ(saida.decli, u"LOJA CENTRO"_s);
    EXPECT_EQ(saida.assinante, u"RECICLAGEM SUL LTDA"_s);
    EXPECT_EQ(saida.cidfor, u"CAMPINAS/SP"_s);
    EXPECT_EQ(saida.endfor, u"RUA A - CENTRO"_s);
    EXPECT_TRUE(finance::TextoDoRecibo(saida).contains(u"Sessenta Reais"_s)) << finance::TextoDoRecibo(saida).toStdString();

    // Neither a name nor a recipient is given, so the description SUPRIMENTO fills both name
    // fields and the signature falls back to EMITENTE.
    const auto entrada = sales::PreencherRecibo({u"C"_s, QString(), u"SUPRIMENTO"_s, Currency::fromInt(10),
                                                u"LOJA CENTRO"_s, u"12.345.678/0001-95"_s, {}});
    EXPECT_EQ(entrada.Tag, finance::DadosDoRecibo::Tipo::Recebimento);
    EXPECT_EQ(entrada.decli, u"SUPRIMENTO"_s);
    EXPECT_EQ(entrada.nomefor, u"SUPRIMENTO"_s);
    EXPECT_EQ(entrada.assinante, u"EMITENTE"_s);
    // With city and state both empty the slash between them is left out too.
    EXPECT_EQ(entrada.cidfor, QString());
}

} // namespace
} // namespace vx::test
