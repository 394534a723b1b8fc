/*
 * Exercises the property and rental-table forms as a user would, typing into fields and clicking
 * buttons, then compares the widgets, the message boxes and the rows in the database. The fixture
 * seeds one supplier and one vehicle and connects, after which each test builds a form on the
 * shared contexto and opens it. Property fields are reached through the Campos map by column name
 * and cast to the widget type expected. Answers for message boxes and lookups are set before the
 * action that raises them, because the box or dialog comes up inside that action. Results are read
 * back with plain SQL, so a form that shows the right text but stores something else still fails.
 */
#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/dm/TDM.h"
#include "registers/forms/TF_CadastroDePropriedade.h"
#include "registers/forms/TF_TabelaDaLocacao.h"

#include "tests/registers/rentals/TelaDeLocacaoTest.h"
#include "tests/support/DialogosDeTeste.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Adds to the rental fixture one loadable vehicle and a small picture on disk, so tests can tell
// data of an existing row from data of a new one.
class CadastroScreenTest : public TelaDeLocacaoTest
{
protected:
    void SetUp() override
    {
        TelaDeLocacaoTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Supplier 4 is the owner that the seeded vehicle names in CDFOR; the tests later expect
        // its name DONO beside the code, and use 4 as the answer of the owner lookup.
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (4, 1, 'DONO')"_s);
        db().command(u"INSERT INTO T_AUTOMOVEL (CODIGO, DESCRICAO, TIPO, CDFOR, DIASPARAREVISAO, NOMEDOC, ANOFAB, ANOMOD, "
                     "TIPODEPROPRIEDADE) VALUES (1, 'REBOQUE 500', 'REBOQUE', 4, 30, 'JOAO', 2020, 2020, 2)"_s);
        // The vehicle was inserted with an explicit CODIGO of 1. The key generator is brought in
        // line with it, so that the next insert made by a form gets 2 instead of colliding with 1.
        AlinharIdentidade(db(), u"T_AUTOMOVEL"_s, u"CODIGO"_s);
        Conectar();
        // The picture's content is irrelevant; it only has to be a real file whose bytes can be
        // compared with the stored column. It lives in the temporary directory, which is removed
        // together with the fixture.
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(Qt::red);
        foto = pasta.filePath(u"foto.png"_s);
        ASSERT_TRUE(img.save(foto, "PNG"));
    }

    QTemporaryDir pasta;
    QString foto;
};

// Loads vehicle 1, starts a new one and saves it, to show that the form keeps neither the key nor
// the field values nor the photo of the row it had before. The seeded vehicle has a supplier, a
// revision interval and a document name precisely so that any carry-over would be visible.
TEST_P(CadastroScreenTest, ANewVehicleAfterALoadedOneStartsEmptyAndTakesItsPhoto)
{
    TF_CadastroDePropriedade f(contexto, rentals::TipoDePropriedade::Automovel);
    abrir(f);
    // qobject_cast gives null for an absent column as well as for a widget of another type, so the
    // assertion covers both before the pointer is used.
    auto *anos = qobject_cast<QComboBox *>(f.Campos.value(u"ANOFAB"_s));
    ASSERT_TRUE(anos);
    EXPECT_EQ(anos->currentText(), QString::number(QDate::currentDate().year())) << "the years reach this year";
    const std::pair<QString, QString> marcas[] = {{u"ARCONDICIONADO"_s, u"Ar-Condicionado"_s},
                                                  {u"VIDROELETRICO"_s, u"Vidro-Elétrico"_s},
                                                  {u"TETOSOLAR"_s, u"Teto-Solar"_s},
                                                  {u"BANCODECOURO"_s, u"Banco de Couro"_s}};
    for (const auto &[coluna, rotulo] : marcas) {
        auto *marca = qobject_cast<QCheckBox *>(f.Campos.value(coluna));
        ASSERT_TRUE(marca) << coluna.toStdString();
        EXPECT_EQ(marca->text(), rotulo);
    }

    // Entering a code that exists loads its row: the description, the owner's name found through
    // CDFOR, and the year of manufacture.
    digitar(f.edtCodigo, u"1"_s);
    auto *descricao = qobject_cast<QLineEdit *>(f.Campos.value(u"DESCRICAO"_s));
    EXPECT_EQ(descricao->text(), u"REBOQUE 500"_s);
    EXPECT_EQ(f.lbDono->text(), u"DONO"_s);
    EXPECT_EQ(anos->currentText(), u"2020"_s);

    f.BitBtn1->click();
    EXPECT_TRUE(descricao->text().isEmpty());
    // Typed in lower case and searched for below as MOTO NOVA, so this also covers the conversion
    // to upper case.
    digitar(descricao, u"moto nova"_s);
    ASSERT_TRUE(f.EscolherFoto(0, foto));
    // The success box opens during click(), so its answer must already be waiting.
    caixas.answer(u"OK"_s);
    f.btnSalvar->click();
    EXPECT_EQ(caixas.last().text, u"Automóvel Cadastrado com Sucesso!!!"_s);
    QSqlQuery q = db().exec(u"SELECT CODIGO, CDFOR, DIASPARAREVISAO, NOMEDOC, TIPODEPROPRIEDADE, foto1 FROM T_AUTOMOVEL "
                            "WHERE DESCRICAO = 'MOTO NOVA'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2) << "the key the insert gave";
    EXPECT_TRUE(q.value(1).isNull()) << "a blank supplier stores none";
    EXPECT_TRUE(q.value(2).isNull()) << "nothing of the loaded vehicle is carried over";
    EXPECT_TRUE(q.value(3).toString().isEmpty());
    EXPECT_EQ(q.value(4).toInt(), 2);
    QFile arquivo(foto);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(q.value(5).toByteArray(), arquivo.readAll()) << "the photo is stored byte for byte on the new row";
    // Ends the select before further statements run on the same connection.
    q.finish();
    // The loaded vehicle must not receive the picture chosen after "Novo"; a save that still held
    // key 1 would show up here.
    EXPECT_TRUE(db().scalar(u"SELECT foto1 FROM T_AUTOMOVEL WHERE CODIGO = 1"_s).isNull());

    // A second new vehicle after "Novo" does not take the first one's photo.
    f.BitBtn1->click();
    digitar(descricao, u"carro"_s);
    caixas.answer(u"OK"_s);
    f.btnSalvar->click();
    EXPECT_TRUE(db().scalar(u"SELECT foto1 FROM T_AUTOMOVEL WHERE DESCRICAO = 'CARRO'"_s).isNull());
}

// The first save leaves the room counts untouched and must write nothing; the second, with the
// counts chosen on the same form, goes through. The description and owner typed before the refusal
// are not typed again, so they have to survive it.
TEST_P(CadastroScreenTest, ARealEstateWithoutRoomsIsRefusedWithAMessage)
{
    TF_CadastroDePropriedade f(contexto, rentals::TipoDePropriedade::Imovel);
    abrir(f);
    digitar(qobject_cast<QLineEdit *>(f.Campos.value(u"DESCRICAO"_s)), u"casa"_s);
    digitar(qobject_cast<QLineEdit *>(f.Campos.value(u"PROPRIETARIO"_s)), u"4"_s);
    caixas.answer(u"OK"_s);
    f.btnSalvar->click();
    EXPECT_EQ(caixas.last().text, u"Informe um número em \"Cômodos / Salas\"."_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_IMOVEL"_s).toInt(), 0);
    // Index 2 is the third entry. SALAS is then stored as 3, which shows that the form saves the
    // figure of the entry and not its position in the list.
    for (const char *c : {"SALAS", "QUARTOS", "VAGAS"})
        qobject_cast<QComboBox *>(f.Campos.value(QString::fromLatin1(c)))->setCurrentIndex(2);
    caixas.answer(u"OK"_s);
    f.btnSalvar->click();
    EXPECT_EQ(caixas.last().text, u"Imóvel Cadastrado com Sucesso!!!"_s);
    EXPECT_EQ(db().scalar(u"SELECT SALAS FROM T_IMOVEL WHERE DESCRICAO = 'CASA'"_s).toInt(), 3);
    EXPECT_EQ(db().scalar(u"SELECT TIPODEPROPRIEDADE FROM T_IMOVEL"_s).toInt(), 3);
}

// The postal-code service of the tests: two known codes, every other one
// unknown to it.
class CepDoImovel final : public IConsultaCep
{
public:
    // Matches bare eight-digit codes, so the form has to strip the hyphen that its field displays:
    // 69010-060 must arrive here as 69010060. Any other text raises CepNaoEncontrado, which the
    // form is expected to turn into a message.
    TEnderecoDoCep Consultar(const QString &cep) override
    {
        if (cep == u"69010060")
            return {cep, u"Rua Henrique Martins"_s, u"sala 2"_s, u"Centro"_s, u"Manaus"_s, u"AM"_s, 1302603};
        if (cep == u"69900100")
            return {cep, u"Rua Acre"_s, {}, u"Bosque"_s, u"Rio Branco"_s, u"AC"_s, 1200401};
        throw CepNaoEncontrado(u"CEP não encontrado: "_s + cep);
    }
};

// The property's postal-code lookup keeps the district with the code as the
// field shows it, updates a known district's and city's codes, and says
// "Nenhum Endereço encontrado" for a code the service does not know,
// changing nothing.
TEST_P(CadastroScreenTest, ThePropertysPostalCodeLookupKeepsTheFieldsCode)
{
    Session &s = db();
    // The city starts with IBGE 0 and the district with another CEP, so both updates made by the
    // lookup can be seen.
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (901, 'AM', 'AMAZONAS')"_s);
    s.command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (901, 'MANAUS', 'AM', 0)"_s);
    s.command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI, CEP) VALUES (901, 901, 'CENTRO', '69000-000')"_s);
    // The test service replaces the one in the data module before the form opens, and the
    // unique_ptr hands its ownership over.
    contexto.dm.DefinirConsultaCep(std::make_unique<CepDoImovel>());
    TF_CadastroDePropriedade f(contexto, rentals::TipoDePropriedade::Imovel);
    abrir(f);
    auto *cep = qobject_cast<QLineEdit *>(f.Campos.value(u"CEP"_s));
    auto *endereco = qobject_cast<QLineEdit *>(f.Campos.value(u"ENDERECO"_s));
    auto *bairro = qobject_cast<QComboBox *>(f.Campos.value(u"BAIRRO"_s));
    auto *busca = f.findChild<QPushButton *>(u"sbConsultaCEP"_s);
    ASSERT_TRUE(cep && endereco && bairro && busca);

    cep->setFocus();
    // Real key strokes are sent instead of setText, so the field's own formatting runs and puts in
    // the hyphen checked next.
    QTest::keyClicks(cep, u"69010060"_s);
    EXPECT_EQ(cep->text(), u"69010-060"_s);
    QTest::mouseClick(busca, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(endereco->text(), u"RUA HENRIQUE MARTINS"_s);
    EXPECT_EQ(bairro->currentText(), u"CENTRO"_s);
    EXPECT_EQ(s.scalar(u"SELECT CEP FROM T_BAI WHERE AUTOCOD = 901"_s).toString(), u"69010-060"_s)
        << "the known district takes the code as the field shows it";
    EXPECT_EQ(s.scalar(u"SELECT IBGE FROM T_CID WHERE AUTOCOD = 901"_s).toInt(), 1302603);
    // Still one district: the lookup matched CENTRO in MANAUS and updated it rather than adding a
    // second.
    EXPECT_EQ(s.scalar(u"SELECT COUNT(*) FROM T_BAI"_s).toInt(), 1);

    // A city and district not yet registered are added, in upper case.
    cep->clear();
    QTest::keyClicks(cep, u"69900100"_s);
    QTest::mouseClick(busca, Qt::LeftButton);
    // The new city must carry the service's IBGE code, and the join below proves that the new
    // district was attached to that city and not to the seeded one.
    EXPECT_EQ(s.scalar(u"SELECT IBGE FROM T_CID WHERE DECID = 'RIO BRANCO' AND UF = 'AC'"_s).toInt(), 1200401);
    EXPECT_EQ(s.scalar(u"SELECT B.CEP FROM T_BAI B JOIN T_CID C ON C.AUTOCOD = B.CODCID "
                       "WHERE B.DEBAI = 'BOSQUE' AND C.DECID = 'RIO BRANCO'"_s)
                  .toString(),
              u"69900-100"_s);
    EXPECT_EQ(bairro->currentText(), u"BOSQUE"_s);

    // An unknown code is said once; the fields stay as they were.
    endereco->setText(u"RUA DIGITADA"_s);
    cep->clear();
    QTest::keyClicks(cep, u"69999999"_s);
    // Forgets earlier boxes, so the list compared below holds just what this click said.
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(busca, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nenhum Endereço encontrado"_s});
    EXPECT_EQ(endereco->text(), u"RUA DIGITADA"_s);
    EXPECT_EQ(bairro->currentText(), u"BOSQUE"_s);
    // Two districts: the seeded CENTRO and the BOSQUE added by the second lookup. The unknown code
    // added none.
    EXPECT_EQ(s.scalar(u"SELECT COUNT(*) FROM T_BAI"_s).toInt(), 2);
}

// A code no row of the kind has is said in each register's words, and the
// screen is left empty for a new one.
TEST_P(CadastroScreenTest, ACodeNotFoundIsSaidInEachRegistersWords)
{
    const struct
    {
        rentals::TipoDePropriedade tipo;
        QString mensagem;
    } casos[] = {{rentals::TipoDePropriedade::Automovel, u"Automóvel não encontrado"_s},
                 {rentals::TipoDePropriedade::Imovel, u"Imovel não encontrado"_s},
                 {rentals::TipoDePropriedade::Equipamento, u"Equipamento não encontrado"_s}};
    // A new form for each kind keeps the cases independent, and the trace names the kind in a
    // failure.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        TF_CadastroDePropriedade f(contexto, c.tipo);
        abrir(f);
        auto *descricao = qobject_cast<QLineEdit *>(f.Campos.value(u"DESCRICAO"_s));
        ASSERT_TRUE(descricao);
        // Filled by hand so that the emptying can be observed; on a field that was already blank
        // the last check would prove nothing.
        descricao->setText(u"DIGITADA"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        // The fixture seeds a single vehicle with code 1 and no other property, so 77 is unknown
        // to the three kinds alike.
        digitar(f.edtCodigo, u"77"_s);
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
        EXPECT_TRUE(descricao->text().isEmpty());
    }
}

// Enter in the vehicle's sale or washing price saves the vehicle; Enter in
// its other amounts moves on.
TEST_P(CadastroScreenTest, EnterInTheVehiclesSaleOrWashingPriceSavesIt)
{
    for (const QString &coluna : {u"PRCVENDA"_s, u"PRECOLAVAGEM"_s}) {
        SCOPED_TRACE(coluna.toStdString());
        // The second pass saves the same description again, so the row of the first pass is
        // removed; otherwise the query at the end could read the wrong one. On the first pass this
        // deletes nothing.
        db().command(u"DELETE FROM T_AUTOMOVEL WHERE DESCRICAO = 'MOTO NOVA'"_s);
        TF_CadastroDePropriedade f(contexto, rentals::TipoDePropriedade::Automovel);
        abrir(f);
        digitar(qobject_cast<QLineEdit *>(f.Campos.value(u"DESCRICAO"_s)), u"moto nova"_s);
        auto *mensal = qobject_cast<QLineEdit *>(f.Campos.value(u"PRCMES"_s));
        caixas.clear();
        // The monthly price serves as the contrast: no box may appear, which means no save was
        // attempted, and the focus must have left the field.
        digitar(mensal, u"100"_s);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        EXPECT_NE(QApplication::focusWidget(), mensal) << "Enter moved on";
        caixas.answer(u"OK"_s);
        // No button is clicked here. The success message can come only from finishing this field.
        digitar(qobject_cast<QLineEdit *>(f.Campos.value(coluna)), u"1500"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Automóvel Cadastrado com Sucesso!!!"_s});
        // A column name cannot be bound as a parameter, so it is put into the text; it comes from
        // the fixed list above. The cast lets the amount be compared as the whole number 1500.
        EXPECT_EQ(db().scalar(u"SELECT CAST(%1 AS INTEGER) FROM T_AUTOMOVEL WHERE DESCRICAO = 'MOTO NOVA'"_s.arg(coluna))
                      .toInt(),
                  1500);
    }
}

// Covers the first of the rental tables. A blank description is refused, and saving the same one
// twice reports success both times while leaving a single row.
TEST_P(CadastroScreenTest, AnEquipmentTypeIsSavedOnceAndABlankFieldIsRefused)
{
    TF_TabelaDaLocacao f(contexto, rentals::TabelasDaLocacao().at(0));
    abrir(f);
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.last().text, u"Campo Descrição Obrigatório"_s);
    // Both passes type the same text and expect the same message, so only the row count afterwards
    // tells an insert from a match.
    for (int i = 0; i < 2; ++i) {
        digitar(f.edtDescricao, u"betoneira"_s);
        caixas.answer(u"OK"_s);
        f.btSalvar->click();
        EXPECT_EQ(caixas.last().text, u"Cadastro Realizado com Sucesso!!!"_s);
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_TIPOEQUIPAMENTO WHERE DESCTIPO = 'BETONEIRA'"_s).toInt(), 1)
        << "the second save found the type and wrote no second row";
}

// In the brand and model registers "&Novo" starts a new row: a brand chosen
// in the lookup is not renamed by the next save, nor is a deleted one
// "saved" again with nothing written.
TEST_P(CadastroScreenTest, AfterNovoTheBrandAndModelRegistersSaveANewRow)
{
    // Positions 1 and 2 of the table list are the brand and model registers. Table, key and column
    // names are taken from the entry, so one body serves both.
    for (int i : {1, 2}) {
        const rentals::TabelaDaLocacao &t = rentals::TabelasDaLocacao().at(i);
        db().command(u"INSERT INTO %1 (%2) VALUES ('PRIMEIRA')"_s.arg(t.tabela, t.coluna));
        // The row just inserted has the highest key. That key becomes the answer of the lookup, so
        // choosing there loads PRIMEIRA.
        const QString chave = db().scalar(u"SELECT MAX(%1) FROM %2"_s.arg(t.chave, t.tabela)).toString();
        const auto contar = [&](const char *descricao) {
            return db().scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(t.tabela, t.coluna),
                               {QString::fromLatin1(descricao)}).toInt();
        };
        DialogosDeTeste dialogos(contexto);
        dialogos.resposta = chave;
        TF_TabelaDaLocacao f(contexto, t);
        abrir(f);
        f.sbPesquisar->click();
        EXPECT_EQ(f.edtDescricao->text(), u"PRIMEIRA"_s) << t.classe.toStdString();
        // "Novo" has to drop the chosen key. Were it kept, the next save would turn PRIMEIRA into
        // SEGUNDA, and the first count below would be 0.
        f.btNovo->click();
        digitar(f.edtDescricao, u"segunda"_s);
        caixas.answer(u"OK"_s);
        f.btSalvar->click();
        EXPECT_EQ(contar("PRIMEIRA"), 1) << t.classe.toStdString() << ": the chosen row is kept";
        EXPECT_EQ(contar("SEGUNDA"), 1) << t.classe.toStdString();

        // Chooses PRIMEIRA once more, this time to delete it; "Sim" is the reply to the
        // confirmation.
        f.sbPesquisar->click();
        caixas.answer(u"Sim"_s);
        f.btExcluir->click();
        EXPECT_EQ(contar("PRIMEIRA"), 0) << t.classe.toStdString();
        // "Novo" is not clicked between the deletion and this save, so the deletion itself must
        // forget the key. An update on the deleted key would touch no row and still look like a
        // success.
        digitar(f.edtDescricao, u"terceira"_s);
        caixas.answer(u"OK"_s);
        f.btSalvar->click();
        EXPECT_EQ(contar("TERCEIRA"), 1) << t.classe.toStdString() << ": written, not an update of the deleted row";
    }
}

// Beside the code and the owner stand "F2" buttons ("Pesquisar F4") that run
// their lookups, in each of the three registers.
TEST_P(CadastroScreenTest, TheCodeAndOwnerF2ButtonsRunTheirLookups)
{
    using K = rentals::TipoDePropriedade;
    // The owner's column is PROPRIETARIO for real estate and CDFOR for the other two kinds, so
    // each case names its own field.
    const struct
    {
        K tipo;
        QString tabela, dono;
    } casos[] = {{K::Equipamento, u"T_EQUIPAMENTO"_s, u"CDFOR"_s},
                 {K::Automovel, u"T_AUTOMOVEL"_s, u"CDFOR"_s},
                 {K::Imovel, u"T_IMOVEL"_s, u"PROPRIETARIO"_s}};
    for (const auto &k : casos) {
        DialogosDeTeste dialogos(contexto);
        dialogos.resposta = u"4"_s;
        TF_CadastroDePropriedade f(contexto, k.tipo);
        abrir(f);
        auto *codigo = f.findChild<QPushButton *>(u"SpeedButton5"_s);
        auto *dono = f.findChild<QPushButton *>(u"SpeedButton1"_s);
        ASSERT_TRUE(codigo && dono) << k.tabela.toStdString();
        for (QPushButton *b : {codigo, dono}) {
            EXPECT_EQ(b->text(), u"F2"_s);
            EXPECT_EQ(b->toolTip(), u"Pesquisar F4"_s);
            // Without a focus policy the button does not take the focus when clicked, so the user
            // stays in the field being filled.
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        }
        QTest::mouseClick(dono, Qt::LeftButton);
        EXPECT_EQ(dialogos.consultas, QStringList{u"t_for"_s}) << k.tabela.toStdString();
        EXPECT_EQ(qobject_cast<QLineEdit *>(f.Campos.value(k.dono))->text(), u"4"_s) << k.tabela.toStdString();
        // For the code button only the table asked for matters, so the answer is emptied first and
        // no property is named.
        dialogos.resposta.clear();
        QTest::mouseClick(codigo, Qt::LeftButton);
        // value(1) yields an empty string when no second lookup ran, so the check fails cleanly
        // instead of reading past the end of the list.
        EXPECT_EQ(dialogos.consultas.value(1), k.tabela);
    }
}

// Leaving an amount rewrites it: to the cent in the equipment and real-estate
// registers, with its further decimals in the vehicle register.
TEST_P(CadastroScreenTest, AnAmountIsRewrittenInEachRegistersOwnFormat)
{
    using K = rentals::TipoDePropriedade;
    // The comma is the decimal mark and the dot groups thousands. In equipment 1,2345 becomes
    // 1,23, while the vehicle register keeps its four decimals; 1.234,5 is padded to 1.234,50 in
    // both. In real estate 2500,456 is rounded up to 2.500,46 and gains its dot, and a lone comma
    // counts as zero.
    const struct
    {
        K tipo;
        const char *digitado;
        QString mostrado;
    } casos[] = {
        {K::Equipamento, "1,2345", u"1,23"_s},   {K::Equipamento, "1.234,5", u"1.234,50"_s},
        {K::Imovel, "2500,456", u"2.500,46"_s},  {K::Imovel, ",", u"0,00"_s},
        {K::Automovel, "1,2345", u"1,2345"_s}, {K::Automovel, "1.234,5", u"1.234,50"_s},
    };
    for (const auto &k : casos) {
        TF_CadastroDePropriedade f(contexto, k.tipo);
        abrir(f);
        auto *mensal = qobject_cast<QLineEdit *>(f.Campos.value(u"PRCMES"_s));
        ASSERT_TRUE(mensal);
        digitar(mensal, QString::fromLatin1(k.digitado));
        EXPECT_EQ(mensal->text(), k.mostrado) << int(k.tipo) << " " << k.digitado;
    }
}

VX_DB_TEST_SUITE(CadastroScreenTest);

} // namespace
} // namespace vx::test
