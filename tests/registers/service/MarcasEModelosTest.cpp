/*
 * Checks the upkeep of equipment brands, models and check lists in the database, and the reading
 * of types and models from a JSON file. The database tests start from the fixture's brand FRIOMAX,
 * known by the constant Marca, and a model known by Modelo. The file tests need no database, so
 * they are plain TESTs that write their input into a temporary directory. Reading never fails
 * outright in them: a missing or malformed file yields the fixed list, and a malformed one also a
 * warning.
 */
#include "core/util/Error.h"
#include "core/util/TextFile.h"
#include "registers/service/MarcasEModelos.h"
#include "tests/registers/service/ServiceFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace vx::test {
namespace {

using namespace vx::registers;

class MarcasEModelosTest : public ServiceTest
{
protected:
    // Builds a new object for each call, so what one step saves reaches the next only through the
    // database.
    MarcasEModelos regras() { return MarcasEModelos(db()); }
};

TEST_P(MarcasEModelosTest, ABrandIsFoundByItsDescription)
{
    // An existing description is an update of that brand; a changed one is a new brand.
    MarcaDeEquipamento m = regras().GetMarca(u" FRIOMAX "_s);
    // The search text had spaces around it, so this also shows that they are ignored.
    EXPECT_EQ(m.autocod, Marca);
    regras().SalvarMarca(m);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_marca"_s), 1);
    MarcaDeEquipamento nova = regras().GetMarca(u"GELADAO"_s);
    // Code 0 means that no brand has this description, and saving a record with 0 inserts it.
    EXPECT_EQ(nova.autocod, 0);
    nova.descMarca = u"GELADAO"_s;
    regras().SalvarMarca(nova);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_marca"_s), 2);
    // A brand with models is kept.
    try {
        regras().ExcluirMarca(Marca);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Erro ao excluir a marca!"_s);
    }
    // The code was 0 before the save, so SalvarMarca() must have written the new one into the
    // record. This brand has no models and can go.
    regras().ExcluirMarca(nova.autocod);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_marca"_s), 1);
}

TEST_P(MarcasEModelosTest, AModelNeedsABrand)
{
    // The brand is given by its description, not its code. An empty one and an unknown one are
    // refused with the same message.
    const struct
    {
        const char *regra;
        QString descricao, marca, mensagem;
    } casos[] = {
        {"no description", u" "_s, u"FRIOMAX"_s, u"Campo Descrição Obrigatório"_s},
        {"the empty brand entry", u"JANELA 7000"_s, u""_s, u"Campo Marca Obrigatório"_s},
        {"a brand that does not exist", u"JANELA 7000"_s, u"OUTRA"_s, u"Campo Marca Obrigatório"_s},
    };
    for (const auto &c : casos) {
        ModeloDeEquipamento m;
        m.descModelo = c.descricao;
        try {
            regras().SalvarModelo(m, c.marca);
            ADD_FAILURE() << c.regra;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.mensagem) << c.regra;
        }
    }
    ModeloDeEquipamento m;
    m.descModelo = u" JANELA 7000 "_s;
    // Trims the description, finds the brand's code from its name and sets the new model's code in
    // m, which the deletion below uses.
    regras().SalvarModelo(m, u"FRIOMAX"_s);
    EXPECT_EQ(regras().GetModelo(u"JANELA 7000"_s).cdMarca, Marca);
    EXPECT_THROW(regras().ExcluirModelo(Modelo), Error) << "equipment uses it";
    regras().ExcluirModelo(m.autocod);
    EXPECT_EQ(regras().GetModelo(u"JANELA 7000"_s).autocod, 0);
}

// A list is identified by type and model together, and saving replaces all its items. Emptying LED
// 42 must therefore leave LED 50 of the same type alone.
TEST_P(MarcasEModelosTest, CheckListsAreReplacedWhole)
{
    ListasDeVerificacao listas(db());
    listas.Salvar(u" TV "_s, u"LED 42"_s, {u"CONTROLE"_s, u"CABO"_s}, QDate(2026, 5, 4));
    listas.Salvar(u"TV"_s, u"LED 50"_s, {u"SUPORTE"_s}, QDate(2026, 5, 4));
    EXPECT_EQ(listas.Itens(u"TV"_s, u"LED 42"_s), (QStringList{u"CONTROLE"_s, u"CABO"_s}));
    listas.Salvar(u"TV"_s, u"LED 42"_s, {}, QDate(2026, 5, 5));
    EXPECT_TRUE(listas.Itens(u"TV"_s, u"LED 42"_s).isEmpty()) << "no items: the stored list goes";
    EXPECT_EQ(listas.Itens(u"TV"_s, u"LED 50"_s), QStringList{u"SUPORTE"_s});
    // A failing insert leaves the stored list as it was.
    injectFailure(db(), u"T_CHLIST"_s, u"INSERT"_s, u"NEW.DESCRICAO = 'RUIM'"_s);
    // BOM comes before RUIM, so by the time the insert fails the old item may be gone and BOM
    // written. Both have to be undone for SUPORTE to be found again.
    EXPECT_THROW(listas.Salvar(u"TV"_s, u"LED 50"_s, {u"BOM"_s, u"RUIM"_s}, QDate(2026, 5, 5)), Error);
    // The injected failure stays in force on the table until it is removed here.
    removeInjectedFailure(db(), u"T_CHLIST"_s);
    EXPECT_EQ(listas.Itens(u"TV"_s, u"LED 50"_s), QStringList{u"SUPORTE"_s});
}

// A type or model of the file longer than its column (100) is stored and
// found again by its first 100 characters, on either database.
TEST_P(MarcasEModelosTest, ACheckListOfATypeOrModelLongerThanItsColumnIsKeptByItsFirstCharacters)
{
    ListasDeVerificacao listas(db());
    // 120 characters, cut to 60 T and 40 U. The model below has 110, cut to 90 M and 10 N. The
    // letter changes before the cut, so the kept text must include the start of the second run.
    const QString tipo = QString(60, u'T') + QString(60, u'U');
    const QString modelo = QString(90, u'M') + QString(20, u'N');
    listas.Salvar(tipo, modelo, {u"CONTROLE"_s}, QDate(2026, 5, 4));
    EXPECT_EQ(listas.Itens(tipo, modelo), QStringList{u"CONTROLE"_s});
    // Trimmed so that padding returned by the database does not count as a difference.
    EXPECT_EQ(db().scalar(u"SELECT TIPO FROM T_CHLIST"_s).toString().trimmed(), tipo.left(100));
    EXPECT_EQ(db().scalar(u"SELECT MODELO FROM T_CHLIST"_s).toString().trimmed(), modelo.left(100));
}

TEST(TiposEModelos, FromTheFileOrTheFixedList)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(u"Tipo_e_Modelos.json"_s);
    // Nothing has been written at this path yet. A missing file is a normal case: the fixed list
    // comes back without a warning.
    const TiposEModelos semArquivo = TiposEModelos::DoArquivo(arquivo);
    EXPECT_EQ(semArquivo.tipos.first(), u"Veículo"_s);
    EXPECT_EQ(semArquivo.tipos.last(), u"Filtro"_s);
    EXPECT_EQ(semArquivo.tipos.size(), 13);
    EXPECT_TRUE(semArquivo.ModelosDo(u"TV"_s).isEmpty()) << "a chosen type offers no models";
    EXPECT_TRUE(semArquivo.aviso.isEmpty());

    // Truncating keeps no tail of a longer earlier content. The file is closed when f goes out of
    // scope, so the text is on disk before it is read. ASSERT_TRUE leaves only this lambda, not
    // the test.
    auto gravar = [&](const QByteArray &conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    };
    // Entries lacking a type or a model, and the bare 7, are passed over without a warning. " TV "
    // and "TV" are one type once trimmed, and the types keep the order of first appearance.
    gravar(R"([{"Tipo": " TV ", "modelo": "LED 42"}, {"Tipo": "Casa", "modelo": "Térrea"},
               {"Tipo": "TV", "modelo": " LED 50 "}, {"modelo": "sem tipo"}, {"Tipo": "TV"}, 7])");
    const TiposEModelos lido = TiposEModelos::DoArquivo(arquivo);
    EXPECT_EQ(lido.tipos, (QStringList{u"TV"_s, u"Casa"_s}));
    EXPECT_EQ(lido.ModelosDo(u"TV"_s), (QStringList{u"LED 42"_s, u"LED 50"_s})) << "in file order, trimmed";
    EXPECT_TRUE(lido.aviso.isEmpty());

    // The first text is cut short and does not parse. The second is valid JSON, but an object
    // where an array is expected. Both must give a warning.
    for (const QByteArray &ruim : {QByteArray("[{\"Tipo\": \"TV\""), QByteArray("{\"Tipo\": \"TV\"}")}) {
        gravar(ruim);
        const TiposEModelos r = TiposEModelos::DoArquivo(arquivo);
        EXPECT_FALSE(r.aviso.isEmpty()) << ruim.constData();
        EXPECT_EQ(r.tipos, TiposEModelos::Fixos().tipos) << "the fixed list is offered";
    }
}

// The file is written by hand, often in the Windows code page or as UTF-8
// with a byte-order mark: either is read with its accents, as plain UTF-8 is.
TEST(TiposEModelos, TheFileIsReadInEachEncodingItComesIn)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(u"Tipo_e_Modelos.json"_s);
    const QString texto = uR"([{"Tipo": "Veículo", "modelo": "Caminhão"}, {"Tipo": "Galpão", "modelo": "Térreo"}])"_s;
    // The same text in three encodings. In Windows-1252 the í is the single byte ED, which
    // followed by c is not valid UTF-8, so those bytes cannot simply be read as UTF-8.
    const struct
    {
        const char *codificacao;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8", texto.toUtf8()},
        {"UTF-8 with its byte-order mark", QByteArray("\xEF\xBB\xBF") + texto.toUtf8()},
        {"Windows-1252", TextFile::encode(texto, "windows-1252")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codificacao);
        {
            // The inner block ends before the read, so f is closed and its content written out by
            // then.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        const TiposEModelos lido = TiposEModelos::DoArquivo(arquivo);
        // Checked first, because a file that failed to parse would fall back to the fixed list,
        // and the warning explains why the types differ.
        EXPECT_TRUE(lido.aviso.isEmpty()) << lido.aviso.toStdString();
        EXPECT_EQ(lido.tipos, (QStringList{u"Veículo"_s, u"Galpão"_s}));
        EXPECT_EQ(lido.ModelosDo(u"Veículo"_s), QStringList{u"Caminhão"_s});
        EXPECT_EQ(lido.ModelosDo(u"Galpão"_s), QStringList{u"Térreo"_s});
    }
}

VX_DB_TEST_SUITE(MarcasEModelosTest);

} // namespace
} // namespace vx::test
