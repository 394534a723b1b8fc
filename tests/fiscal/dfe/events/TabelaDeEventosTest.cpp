/*
 * Checks the table of event types row by row and then as a whole. Each row becomes one
 * parameterised test that compares its code, schema, file name and NF-e reading with the functions
 * that use the table. A last test looks across rows for duplicates and asks for a type that has no
 * row.
 */
#include "fiscal/dfe/events/EventoNFe.h"
#include "fiscal/dfe/events/TabelaDeEventos.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <ostream>

using namespace vx::dfe;
using namespace Qt::StringLiterals;
using T = TVIVoTipoEvento;
using G = GrupoDoEvento;

namespace vx::dfe {
// A row named by its type and code in the test output.
void PrintTo(const TipoDeEvento &t, std::ostream *os)
{
    *os << TpEventoToNome(t.tipo).toStdString() << " (" << QString::fromUtf16(t.codigo).toStdString() << ")";
}
} // namespace vx::dfe

namespace {

// Optional columns of a row are null pointers; they become an empty string here.
QString texto(const char16_t *t) { return t ? QString::fromUtf16(t) : QString(); }

// Each row on its own: the published code list, its detail schema among the
// published ones, and the NF-e's reading of its code.
class LinhaDaTabela : public ::testing::TestWithParam<TipoDeEvento>
{
};

TEST_P(LinhaDaTabela, CodigoSchemaELeituraConferem)
{
    const TipoDeEvento &t = GetParam();
    EXPECT_EQ(texto(t.codigo), TpEventoToStr(t.tipo)) << "the row's code is the type's code of the DF-e list";
    // A null result would be dereferenced in the next check, hence the ASSERT.
    ASSERT_NE(TabelaDeEventos::Do(t.tipo), nullptr);
    EXPECT_EQ(TabelaDeEventos::Do(t.tipo)->codigo, t.codigo) << "the type's row is this one";
    if (t.grupo == G::Nenhum) {
        EXPECT_EQ(t.schema, nullptr) << "only a type with a detail has a detail schema";
        EXPECT_FALSE(TemDetalhe(t.tipo));
    } else {
        ASSERT_NE(t.schema, nullptr);
        ASSERT_NE(t.versao, nullptr);
        EXPECT_TRUE(TemDetalhe(t.tipo));
        // Schema "e110111" with version "1.00" gives e110111_v1.00.xsd, and that file must exist
        // in the schema folder.
        const QString arquivo = texto(t.schema) + u"_v"_s + texto(t.versao) + u".xsd"_s;
        EXPECT_TRUE(QFileInfo::exists(QDir(QStringLiteral(VX_NFE_SCHEMAS)).filePath(arquivo)))
            << arquivo.toStdString() << " is one of the published schemas";
        EXPECT_EQ(texto(t.schema), u'e' + texto(t.codigo));
    }
    bool ok = false;
    const T lido = vx::nfe::StrToTpEventoNFe(ok, texto(t.codigo));
    // documentos is a set of bits, since one event type can belong to several kinds of document.
    if (t.documentos & DocumentoNFe) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(lido, t.tipo);
    } else {
        // Two outcomes are valid: the code is unknown to the NF-e, or it is read as a different
        // type.
        EXPECT_TRUE(!ok || lido != t.tipo) << "a type no NF-e takes is not read from an NF-e's events";
    }
    if (t.arquivo) {
        TEventoNFe lote;
        lote.idLote = 7;
        // The key starts with 3 and the batch number is 7, so the first characters of the name
        // show which of the two was used.
        lote.Evento.New().InfEvento.chNFe = u"35200714200166000187550010000000071000000076"_s;
        const QString nome = lote.ObterNomeArquivo(t.tipo);
        EXPECT_TRUE(nome.startsWith(t.arquivoPelaChave ? u"35200714200166000187550010000000071000000076"_s : u"7"_s));
        EXPECT_TRUE(nome.endsWith(texto(t.arquivo)));
    } else if (t.grupo != G::Nenhum) {
        // A type that has a detail but no file suffix must refuse to give a name rather than
        // return a partial one.
        EXPECT_THROW(TEventoNFe().ObterNomeArquivo(t.tipo), EventoException);
    }
}

std::string nomeDaLinha(const ::testing::TestParamInfo<TipoDeEvento> &info)
{
    // Types without a name are listed by code, so that they do not end up with an empty test name.
    return TpEventoToNome(info.param.tipo).isEmpty() ? "codigo_" + QString::fromUtf16(info.param.codigo).toStdString()
                                                     : TpEventoToNome(info.param.tipo).toStdString();
}

// gtest accepts only letters, digits and underscores in the name of a parameterised test;
// everything else becomes an underscore.
std::string semSinais(std::string nome)
{
    for (char &c : nome)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return nome;
}

INSTANTIATE_TEST_SUITE_P(Tabela, LinhaDaTabela, ::testing::ValuesIn(TabelaDeEventos::Linhas().begin(),
                                                                      TabelaDeEventos::Linhas().end()),
                         [](const auto &info) { return semSinais(nomeDaLinha(info)); });

TEST(TabelaDeEventos, UmaLinhaPorTipoEUmTipoPorCodigoDaNFe)
{
    // Types must be unique over the whole table, codes only among the rows an NF-e takes. A
    // repeated code there would make reading an NF-e event by its code ambiguous.
    QSet<int> tipos;
    QSet<QString> codigosDaNFe;
    for (const TipoDeEvento &t : TabelaDeEventos::Linhas()) {
        EXPECT_FALSE(tipos.contains(int(t.tipo))) << TpEventoToNome(t.tipo).toStdString();
        tipos.insert(int(t.tipo));
        if (t.documentos & DocumentoNFe) {
            EXPECT_FALSE(codigosDaNFe.contains(texto(t.codigo))) << texto(t.codigo).toStdString();
            codigosDaNFe.insert(texto(t.codigo));
        }
    }
    // A type without a row has no detail, no file name and no texts.
    EXPECT_EQ(TabelaDeEventos::Do(T::teGTV), nullptr);
    EXPECT_EQ(TabelaDeEventos::Grupo(T::teGTV), G::Nenhum);
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(T::teGTV), u"Não Definido"_s);
    // Starts as true, so the false checked below can only come from the call.
    bool ok = true;
    EXPECT_EQ(vx::nfe::StrToTpEventoNFe(ok, u"999999"_s), T::teNaoMapeado);
    EXPECT_FALSE(ok);
}

} // namespace
