/*
 * Checks how the general settings are declared, shown and saved into row 1 of T_CONFIG. The
 * fixture keeps the configuration as it was loaded, and a save merges it with the row as it stands
 * now and the typed values before writing. The tests then read single columns straight from the
 * database, so they see what was stored and not what an object holds. They cover fallback values,
 * number formats, encrypted passwords and refused input.
 */
#include "core/shell/ConfiguracaoGeral.h"
#include "core/shell/ConfiguracaoFiscal.h"

#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/SecretBox.h"
#include "tests/core/shell/ShellDbFixture.h"
#include "tests/support/TestEnv.h"

#include <QSet>

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

class SettingsTest : public test::ShellDbTest
{
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped())
            return;
        // Row 1 is inserted only when the schema update has not left one; the UPDATE below then
        // gives it known values in either case.
        if (db().scalar(u"SELECT COUNT(*) FROM T_CONFIG WHERE AUTOCOD = 1"_s).toInt() == 0)
            db().command(u"INSERT INTO T_CONFIG (AUTOCOD) VALUES (1)"_s);
        db().command(u"UPDATE T_CONFIG SET DIASVALORC = 10, CODCARTEIRA = 3, MODONFE = 'H', MODONFSV = NULL, "
                     "PROXYPORT = 8080, SERVREST = 'rest.antigo', VERSAO_DB = '1.0.3.690' WHERE AUTOCOD = 1"_s);
        // Must follow the UPDATE, since this copy plays the configuration the program loaded at
        // its start.
        m_atual = carregar();
    }

    std::unique_ptr<TT_CONFIG> carregar()
    {
        orm::TSimpleDAO<TT_CONFIG> dao(orm::TSimpleQuery::New(db()));
        return dao.Find(1);
    }
    QVariant coluna(const char *nome)
    {
        // The column name is pasted into the SQL because a name cannot be a bound parameter; the
        // callers pass literals.
        return db().scalar(u"SELECT %1 FROM T_CONFIG WHERE AUTOCOD = 1"_s.arg(QString::fromLatin1(nome)));
    }
    // Saves as the screen does: m_atual is the older loaded copy, the second argument is the row
    // read at this moment, and valores holds just the typed columns. An Error from either step
    // reaches the test.
    void gravar(const std::map<QString, QVariant> &valores)
    {
        const TT_CONFIG nova = ConfiguracaoGeral::NovaConfiguracao(*m_atual, *carregar(), valores);
        ConfiguracaoGeral::Gravar(db(), nova);
    }

    test::ScopedHome home; // the secret box's key
    std::unique_ptr<TT_CONFIG> m_atual;
};

} // namespace

TEST(SettingsDeclarations, EachColumnIsDeclaredOnceWithACaption)
{
    QSet<QString> colunas;
    // Names are compared in upper case, so the same column declared twice in different case is
    // caught. Each one must also exist in the T_CONFIG definition, and a lookup setting must name
    // its table.
    for (const AjusteGeral &a : ConfiguracaoGeral::Ajustes()) {
        EXPECT_FALSE(colunas.contains(a.coluna().toUpper())) << a.coluna().toStdString();
        colunas.insert(a.coluna().toUpper());
        EXPECT_GE(TT_CONFIG::definition().indexOf(a.coluna()), 0) << a.coluna().toStdString();
        EXPECT_FALSE(a.legenda().trimmed().isEmpty()) << a.coluna().toStdString();
        if (a.campo == AjusteGeral::Campo::Consulta) {
            EXPECT_FALSE(a.consulta.tabela.isEmpty()) << a.coluna().toStdString();
        }
    }
    // Both passwords of the screen are secrets.
    EXPECT_EQ(ConfiguracaoGeral::Ajuste(u"proxysenha"_s)->campo, AjusteGeral::Campo::Segredo);
    EXPECT_EQ(ConfiguracaoGeral::Ajuste(u"SENHAFTP"_s)->campo, AjusteGeral::Campo::Segredo);
    EXPECT_EQ(ConfiguracaoGeral::Ajuste(u"VERSAO_DB"_s), nullptr);
}

TEST_P(SettingsTest, SpecialValuesOfTheSave)
{
    // The order of the cases matters, as each saves over the one before. An empty CODCARTEIRA
    // keeps the 3 of the fixture, 12-BANCO DO BRASIL stores its leading 12, and BANCO, which has
    // no number, keeps that 12. DIASVALORC behaves differently: 0 or empty gives 5, even after 7
    // was saved.
    const struct
    {
        const char *coluna;
        QVariant digitado;
        const char *esperado;
    } casos[] = {
        {"DIASVALORC", u"0"_s, "5"},
        {"DIASVALORC", u"7"_s, "7"},
        {"DIASVALORC", u""_s, "5"},
        {"PROXYPORT", u"80a"_s, "0"},
        {"PROXYPORT", u" 3128 "_s, "3128"},
        {"PROXYHOST", u"  proxy.loja  "_s, "proxy.loja"},
        {"CODCARTEIRA", u""_s, "3"},
        {"CODCARTEIRA", u"12-BANCO DO BRASIL"_s, "12"},
        {"CODCARTEIRA", u"BANCO"_s, "12"},
        {"ICMSPART", u"2,5"_s, "2.5"},
        {"MAXVENDBALCAO", u"1.234,50"_s, "1234.5"},
        {"ROMSEMNF", true, "S"},
        {"ROMSEMNF", false, "N"},
        {"MODONFE", u"P"_s, "P"},
        {"OBSLONGPAD", u"  LINHA 1\nLINHA 2  \n"_s, "LINHA 1\nLINHA 2"},
    };
    for (const auto &c : casos) {
        const QString col = QString::fromLatin1(c.coluna);
        gravar({{col, c.digitado}});
        QVariant v = coluna(c.coluna);
        QString obtido = v.toString().trimmed();
        // The decimal columns are compared as doubles, so trailing zeros from a database driver
        // make no difference: 2.50 and 2.5 both read 2.5.
        if (col == u"ICMSPART" || col == u"MAXVENDBALCAO")
            obtido = QString::number(v.toDouble());
        EXPECT_EQ(obtido, QString::fromUtf8(c.esperado)) << c.coluna << " " << c.digitado.toString().toStdString();
        // Reloading makes the loaded copy agree with the row again, so the next case starts from
        // what this one saved.
        m_atual = carregar();
    }
}

TEST_P(SettingsTest, ShownValuesAndTheBlankNfseEnvironment)
{
    // MODONFSV is NULL in the fixture and is still shown as H. Saving that shown value, as done
    // below, turns the NULL into a stored H.
    EXPECT_EQ(ConfiguracaoGeral::Mostrado(*ConfiguracaoGeral::Ajuste(u"MODONFSV"_s), *m_atual).toString(), u"H");
    EXPECT_EQ(ConfiguracaoGeral::Mostrado(*ConfiguracaoGeral::Ajuste(u"MODONFE"_s), *m_atual).toString(), u"H");
    EXPECT_EQ(ConfiguracaoGeral::Mostrado(*ConfiguracaoGeral::Ajuste(u"DIASVALORC"_s), *m_atual).toString(), u"10");
    // The blank NFS-e environment is saved as it was shown.
    gravar({{u"MODONFSV"_s, ConfiguracaoGeral::Mostrado(*ConfiguracaoGeral::Ajuste(u"MODONFSV"_s), *m_atual)}});
    EXPECT_EQ(coluna("MODONFSV").toString(), u"H");
}

// The settings screen names the NF-e environment the notes go to: the one
// the fiscal keys are written with, whatever the row holds.
TEST_P(SettingsTest, TheNfeEnvironmentShownIsTheOneTheNotesGoTo)
{
    const struct
    {
        const char *regra;
        QVariant modonfe; // null: NULL
        const char *mostrado;
    } casos[] = {
        {"a blank flag sends in homologation", u""_s, "H"},
        {"a NULL flag sends in homologation", QVariant(QMetaType::fromType<QString>()), "H"},
        {"an unknown flag sends in homologation", u"X"_s, "H"},
        {"homologation", u"H"_s, "H"},
        {"production in lower case", u"p"_s, "P"},
        {"production", u"P"_s, "P"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // Written directly to the table, so values the screen would not offer, such as X, also
        // reach the reading code.
        db().command(u"UPDATE T_CONFIG SET MODONFE = ? WHERE AUTOCOD = 1"_s, {c.modonfe});
        const std::unique_ptr<TT_CONFIG> linha = carregar();
        const QString mostrado = ConfiguracaoGeral::Mostrado(*ConfiguracaoGeral::Ajuste(u"MODONFE"_s), *linha).toString();
        EXPECT_EQ(mostrado, QString::fromLatin1(c.mostrado));
        // Ties the screen to the fiscal side: both must read the same row alike, so a change to
        // how one treats blank or lower-case flags has to be made in the other.
        EXPECT_EQ(mostrado == u"P", ConfiguracaoFiscal::NFeEmProducao(*linha)) << "the keys the notes are sent with";
    }
    EXPECT_EQ(ConfiguracaoGeral::Ajuste(u"MODONFE"_s)->legenda(), u"Ambiente da Nota Fiscal Eletrônica");
}

TEST_P(SettingsTest, SecretsAreKeptWhenUntouchedAndStoredEncryptedWhenTyped)
{
    // The typed password is trimmed before it is encrypted, so the decrypted text has no outer
    // spaces.
    gravar({{u"PROXYSENHA"_s, u" Proxy#1 "_s}});
    const QString guardada = coluna("PROXYSENHA").toString();
    EXPECT_TRUE(SecretBox::isEncrypted(guardada));
    EXPECT_EQ(SecretBox::decrypt(guardada), u"Proxy#1");
    // A stored secret is shown as an invalid QVariant, so the screen never receives the password.
    EXPECT_FALSE(ConfiguracaoGeral::Mostrado(*ConfiguracaoGeral::Ajuste(u"PROXYSENHA"_s), *carregar()).isValid());
    m_atual = carregar();
    // The password is absent from the typed values here, and a missing secret means keep the
    // stored one, not clear it.
    gravar({{u"PROXYUSER"_s, u"loja"_s}});
    EXPECT_EQ(SecretBox::decrypt(coluna("PROXYSENHA").toString()), u"Proxy#1");
}

TEST_P(SettingsTest, ColumnsNotShownComeFromTheRowReadAndTheSchemaVersionStays)
{
    // Another terminal changed a column the screen copies after this one
    // loaded its configuration.
    db().command(u"UPDATE T_CONFIG SET SERVREST = 'rest.novo' WHERE AUTOCOD = 1"_s);
    // m_atual still holds the old SERVREST. If the merge took unshown columns from it, this save
    // would undo the other terminal's change.
    gravar({{u"DIASPROT"_s, u"30"_s}});
    EXPECT_EQ(coluna("SERVREST").toString(), u"rest.novo");
    EXPECT_EQ(coluna("DIASPROT").toInt(), 30);
    EXPECT_EQ(coluna("VERSAO_DB").toString(), u"1.0.3.690");
}

TEST_P(SettingsTest, ABadNumberIsRefusedAndNothingIsWritten)
{
    try {
        // DIASPROT is valid and QTDEATAC is not, since it takes whole numbers only. The refusal
        // covers the whole save, so the valid value must not be stored either, and the message
        // names the field by its caption.
        gravar({{u"DIASPROT"_s, u"3"_s}, {u"QTDEATAC"_s, u"2,5"_s}});
        FAIL() << "saved";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"Quantidade Mínima para vendas no Atacado")) << e.message().toStdString();
    }
    EXPECT_NE(coluna("DIASPROT").toInt(), 3);
    // A row that is not there is not reported as saved.
    TT_CONFIG outra = *m_atual;
    // No row has this key, so the update touches nothing, and Gravar has to turn that into an
    // Error.
    outra.SetAUTOCOD(99);
    EXPECT_THROW(ConfiguracaoGeral::Gravar(db(), outra), Error);
}

VX_DB_TEST_SUITE(SettingsTest);
