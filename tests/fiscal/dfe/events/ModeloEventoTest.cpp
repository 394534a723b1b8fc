/*
 * Checks the event model of the electronic fiscal documents: the code, description and title of an
 * event type, the organ an event reports, the conditions-of-use text and the lists in an event's
 * detail. One table drives both text tests: the parameterised one asserts its rows, and a plain
 * one walks the whole enum and expects no texts for a type without a row. A type that gains texts
 * therefore needs a row here and lowers the count in the plain test. Each test builds its own
 * events, so none depends on another having run.
 */
#include "EventosDeTeste.h"

#include "fiscal/dfe/events/EventoDFe.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace vx::dfe;
using namespace Qt::StringLiterals;
using T = TVIVoTipoEvento;

namespace {

// One expected row. The texts are pointers to literals, which lets the table be constexpr; the
// tests turn them into QString when comparing.
struct Texto
{
    T tipo;
    const char16_t *codigo;
    // Compared exactly, accents included: "Confirmacao da Operacao" has none, "Imobilização de
    // Item" has them.
    const char16_t *descricao;
    const char16_t *titulo; // null: the description
};

// The types that have texts, with their code, description and title.
constexpr Texto kTextos[] = {
    {T::teCCe, u"110110", u"Carta de Correcao", u"CARTA DE CORREÇÃO ELETRÔNICA"},
    {T::teCancelamento, u"110111", u"Cancelamento", u"CANCELAMENTO DE NF-e"},
    {T::teManifDestConfirmacao, u"210200", u"Confirmacao da Operacao", u"CONFIRMAÇÃO DA OPERAÇÃO"},
    {T::teManifDestCiencia, u"210210", u"Ciencia da Operacao", u"CIÊNCIA DA OPERAÇÃO"},
    {T::teManifDestDesconhecimento, u"210220", u"Desconhecimento da Operacao", u"DESCONHECIMENTO DA OPERAÇÃO"},
    {T::teManifDestOperNaoRealizada, u"210240", u"Operacao nao Realizada", u"OPERAÇÃO NÃO REALIZADA"},
    {T::teEncerramento, u"110112", u"Encerramento", u"ENCERRAMENTO"},
    {T::teEPEC, u"110113", u"EPEC", nullptr},
    {T::teInclusaoCondutor, u"110114", u"Inclusao Condutor", u"INCLUSAO CONDUTOR"},
    {T::teMultiModal, u"110160", u"Registro Multimodal", u"REGISTRO MULTIMODAL"},
    {T::teRegistroPassagem, u"310620", u"Registro de Passagem", u"REGISTRO DE PASSAGEM"},
    {T::teRegistroPassagemBRId, u"510620", u"Registro de Passagem BRId", u"REGISTRO DE PASSAGEM BRId"},
    {T::teEPECNFe, u"110140", u"EPEC", nullptr},
    {T::teRegistroCTe, u"610600", u"CT-e Autorizado para NF-e", nullptr},
    {T::teRegistroPassagemNFeCancelado, u"610501", u"Registro de Passagem para NF-e Cancelado", nullptr},
    {T::teRegistroPassagemNFeRFID, u"610550", u"Registro de Passagem para NF-e RFID", nullptr},
    {T::teCTeCancelado, u"610601", u"CT-e Cancelado", nullptr},
    {T::teMDFeCancelado, u"610611", u"MDF-e Cancelado", nullptr},
    {T::teVistoriaSuframa, u"990900", u"Vistoria SUFRAMA", nullptr},
    {T::tePedProrrog1, u"111500", u"Pedido de Prorrogacao", nullptr},
    {T::tePedProrrog2, u"111501", u"Pedido de Prorrogacao", nullptr},
    {T::teCanPedProrrog1, u"111502", u"Cancelamento de Pedido de Prorrogacao", nullptr},
    {T::teCanPedProrrog2, u"111503", u"Cancelamento de Pedido de Prorrogacao", nullptr},
    {T::teEventoFiscoPP1, u"411500", u"Evento Fisco", nullptr},
    {T::teEventoFiscoPP2, u"411501", u"Evento Fisco", nullptr},
    {T::teEventoFiscoCPP1, u"411502", u"Evento Fisco", nullptr},
    {T::teEventoFiscoCPP2, u"411503", u"Evento Fisco", nullptr},
    {T::teRegistroPassagemNFe, u"610500", u"Registro de Passagem NF-e", u"REGISTRO DE PASSAGEM NF-e"},
    {T::teConfInternalizacao, u"990910", u"Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {T::teCTeAutorizado, u"000000", u"CT-e Autorizado", nullptr},
    {T::teMDFeAutorizado, u"610610", u"MDF-e Autorizado", nullptr},
    {T::teMDFeAutorizado2, u"310610", u"MDF-e Autorizado", nullptr},
    {T::teMDFeCancelado2, u"310611", u"MDF-e Cancelado", nullptr},
    {T::teCancSubst, u"110112", u"Cancelamento por substituicao", nullptr},
    {T::teComprEntrega, u"110180", u"Comprovante de Entrega do CT-e", nullptr},
    {T::teComprEntregaNFe, u"110130", u"Comprovante de Entrega da NF-e", nullptr},
    {T::teCancComprEntregaNFe, u"110131", u"Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {T::teAtorInteressadoNFe, u"110150", u"Ator interessado na NF-e", nullptr},
    {T::teInsucessoEntregaNFe, u"110192", u"Insucesso na Entrega da NF-e", nullptr},
    {T::teCancInsucessoEntregaNFe, u"110193", u"Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {T::teConcFinanceira, u"110750", u"ECONF", nullptr},
    {T::teCancConcFinanceira, u"110751", u"Cancelamento Conciliação Financeira", nullptr},
    {T::teCancGenerico, u"110001", u"Cancelamento de Evento", u"Evento de Cancelamento"},
    {T::tePagIntegLibCredPresAdq, u"112110",
     u"Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", nullptr},
    {T::teImporALCZFM, u"112120", u"Importação em ALC/ZFM não convertida em isenção", nullptr},
    {T::tePerecPerdaRouboFurtoTranspContratFornec, u"112130",
     u"Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {T::teFornecNaoRealizPagAntec, u"112140", u"Fornecimento não realizado com pagamento antecipado", nullptr},
    {T::teSolicApropCredPres, u"211110", u"Solicitação de Apropriação de crédito presumido", nullptr},
    {T::teDestItemConsPessoal, u"211120", u"Destinação de item para consumo pessoal", nullptr},
    {T::tePerecPerdaRouboFurtoTranspContratAqu, u"211124",
     u"Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {T::teAceiteDebitoApuracaoNotaCredito, u"211128", u"Aceite de débito na apuração por emissão de nota de crédito",
     nullptr},
    {T::teImobilizacaoItem, u"211130", u"Imobilização de Item", nullptr},
    {T::teSolicApropCredCombustivel, u"211140", u"Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {T::teSolicApropCredBensServicos, u"211150",
     u"Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente", nullptr},
    {T::teManifPedTransfCredIBSSucessao, u"212110",
     u"Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {T::teManifPedTransfCredCBSSucessao, u"212120",
     u"Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    {T::teAtualizacaoDataPrevisaoEntrega, u"112150", u"Atualização da Data de Previsão de Entrega", u"Não Definido"},
};

class TextosPorTipo : public ::testing::TestWithParam<Texto>
{
};

// The code and description are read from an event holding the type, the title from a static
// function that takes the type itself.
TEST_P(TextosPorTipo, DescricaoTituloECodigo)
{
    const Texto &t = GetParam();
    TInfEvento e;
    e.tpEvento = t.tipo;
    EXPECT_EQ(e.TipoEvento(), QString::fromUtf16(t.codigo));
    EXPECT_EQ(e.DescEvento(), QString::fromUtf16(t.descricao));
    // A null title means the title equals the description, so teEPEC expects "EPEC" from both.
    // teAtualizacaoDataPrevisaoEntrega has a description but still spells out "Não Definido", as
    // the fallback would expect the description.
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(t.tipo), QString::fromUtf16(t.titulo ? t.titulo : t.descricao));
}

// The prefix makes this suite "Tipos/TextosPorTipo", which keeps it apart from the plain TEST
// below that uses the same suite name without the fixture.
INSTANTIATE_TEST_SUITE_P(Tipos, TextosPorTipo, ::testing::ValuesIn(kTextos),
                         [](const ::testing::TestParamInfo<Texto> &i) {
                             // GoogleTest needs unique names made of plain letters, digits and
                             // underscores. The code alone would not do, since 110112 belongs to
                             // both teEncerramento and teCancSubst, so the enum's number follows
                             // it.
                             return (u"e"_s + QString::fromUtf16(i.param.codigo) + u"_"_s +
                                     QString::number(int(i.param.tipo)))
                                 .toStdString();
                         });

// The 37 remaining types: no description, the title "Não Definido".
TEST(TextosPorTipo, OsDemaisNaoTemTexto)
{
    // Held as int because the loop below walks the enum by number, which relies on its values
    // running from 0 to TVIVoTipoEventoCount - 1 without gaps.
    QSet<int> comTexto;
    for (const Texto &t : kTextos)
        comTexto.insert(int(t.tipo));
    int semTexto = 0;
    for (int i = 0; i < TVIVoTipoEventoCount; ++i) {
        if (comTexto.contains(i))
            continue;
        ++semTexto;
        TInfEvento e;
        e.tpEvento = T(i);
        // In Qt a null QString equals an empty one, so either passes.
        EXPECT_EQ(e.DescEvento(), QString()) << i;
        EXPECT_EQ(TInfEvento::DescricaoTipoEvento(T(i)), u"Não Definido"_s) << i;
    }
    // Catches a type added to the enum without texts: it would pass the two checks above, but
    // makes this count 38.
    EXPECT_EQ(semTexto, 37);
    TInfEvento e;
    // With no type assigned, the code is this text and not an empty string.
    EXPECT_EQ(e.TipoEvento(), u"-99999"_s);
}

// One case of where an event's organ comes from: the value set on it, or else its access key.
struct Orgao
{
    // Shown when the case fails, to tell which one it was.
    const char *nome;
    QString chave;
    // 0 means the setter is not called at all, so the key alone decides.
    int definido;
    int esperado;
};

// A stored organ wins; otherwise the first two digits of the key give it. The key "3525..." yields
// 35, but 91 once 91 is set; an empty key, or one starting with "AB", yields 0.
TEST(ModeloDoEvento, OrgaoDoEventoGuardadoOuDaChave)
{
    const Orgao casos[] = {
        {"novo", {}, 0, 0},
        {"daChave", u"35250311222333000181550010000015001123456780"_s, 0, 35},
        {"definidoVenceAChave", u"35250311222333000181550010000015001123456780"_s, 91, 91},
        {"chaveSemDigitos", u"AB250311222333000181550010000015001123456780"_s, 0, 0},
    };
    for (const Orgao &c : casos) {
        // A new event for each case, so that the 91 stored in one cannot hide the key of the next.
        TInfEvento e;
        e.chNFe = c.chave;
        if (c.definido)
            e.setCOrgao(c.definido);
        EXPECT_EQ(e.cOrgao(), c.esperado) << c.nome;
    }
}

// The text stays empty until the setter is called. An empty argument brings in the standard
// correction-letter text, and other text is kept as given.
TEST(ModeloDoEvento, CondicoesDeUsoPeloSetter)
{
    TDetEvento d;
    EXPECT_EQ(d.xCondUso(), QString());
    d.setXCondUso({});
    // Only the opening and the ending are compared, so a change in the middle of the standard text
    // goes unnoticed here.
    EXPECT_TRUE(d.xCondUso().startsWith(u"A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o"_s));
    EXPECT_TRUE(d.xCondUso().endsWith(u"III - a data de emissao ou de saida."_s));
    d.setXCondUso(u"Outro texto"_s);
    EXPECT_EQ(d.xCondUso(), u"Outro texto"_s);
}

// An item made by New or Add belongs to its list and is filled in through the reference returned;
// copying the detail must copy the items too, not share them.
TEST(ModeloDoEvento, ListasCriamSeusGruposECopiamTudo)
{
    TDetEvento d;
    TgCredPresCollectionItem &c = d.gCredPres.New();
    // The nested group can be written at once: the new item already has it.
    c.gCBS.cCredPres = TcCredPres::cp05;
    d.gCredito.New().nItem = 4;
    d.autXML.Add().CNPJCPF = vx::dfe::test::kCnpjDestinatario;
    TDetEvento copia = d;
    // Changed after the copy on purpose: were the items shared, the copy would now read cp01
    // instead of cp05.
    d.gCredPres.Items(0).gCBS.cCredPres = TcCredPres::cp01;
    EXPECT_EQ(copia.gCredPres.Items(0).gCBS.cCredPres, TcCredPres::cp05);
    EXPECT_EQ(copia.gCredito.Count(), 1);
    TautXMLCollectionItem outro;
    // Assign carries the fields over to an item that is in no list.
    outro.Assign(copia.autXML.Items(0));
    EXPECT_EQ(outro.CNPJCPF, vx::dfe::test::kCnpjDestinatario);
    // Replaces the item at that index: the copy's nItem goes from 4, set before the copy, to 9,
    // the first value in the braces.
    copia.gCredito.SetItem(0, TgCreditoCollectionItem{9, 1, 2});
    EXPECT_EQ(copia.gCredito.Items(0).nItem, 9);
}

} // namespace
