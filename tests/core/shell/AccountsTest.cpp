/*
 * Checks user accounts, login, rights, company data and the menu catalogue against a database.
 * SetUp performs the first run, so a test starts with the administrator ADM, one company and the
 * starting registers, and acts through ContasDeUsuario with that administrator's rights. Results
 * are mostly read back from the tables, which shows what was really stored and not just what an
 * object in memory holds. Time is taken from a clock that stands still until a test moves it, so
 * waiting periods need no real delay.
 */
#include "core/shell/Autenticador.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/GravacaoDaEmpresa.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/shell/Senhas.h"
#include "core/util/PasswordHash.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/SystemInfo.h"
#include "core/util/TLog.h"
#include "tests/core/shell/ShellDbFixture.h"
#include "tests/support/TestEnv.h"

#include <QFile>

using namespace vx;
using namespace Qt::StringLiterals;
using namespace vx::shell;

namespace {

// Stands still at the given moment until a test assigns m_now, which is public for that purpose.
// Two readings in one test therefore agree, however slowly the test runs.
class FixedClock final : public Clock
{
public:
    QDateTime now() const override { return m_now; }
    QDateTime m_now = QDateTime(QDate(2025, 3, 10), QTime(10, 0));
};

class AccountsTest : public test::ShellDbTest
{
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the lines below would go on to use the database.
        if (IsSkipped())
            return;
        // Must come before the rights are loaded, since it creates the account they belong to. The
        // password given here is the one the login tests expect for ADM.
        InstalacaoInicial::cheUsu1Vez(db(), QStringLiteral("segredo1"), m_clock);
        m_adm = DireitosDoUsuario::carregar(db(), QStringLiteral("ADM"), true);
    }

    // A non-administrator holding the accounts screen's right.
    DireitosDoUsuario gerente()
    {
        // Works with the administrator's rights, because creating users and granting rights is
        // refused to someone without the screen's right.
        ContasDeUsuario contas(db(), m_adm, m_clock);
        contas.NovoUsuario(QStringLiteral("GER"), QStringLiteral("Gerente"), QStringLiteral("senha12"), true);
        contas.DefinirDireito(QStringLiteral("GER"), ContasDeUsuario::DireitoDaTela(), true);
        // Loaded last, so that the returned object includes the right granted just above. The
        // false marks the user as no administrator.
        return DireitosDoUsuario::carregar(db(), QStringLiteral("GER"), false);
    }

    // Reads the row afresh at every call and hands its ownership to the caller, or returns null
    // when the code does not exist. Tests use that to change one copy in memory and compare it
    // with a second read from the table. The code is compared as given, so callers pass it in
    // capitals.
    std::unique_ptr<TT_USERS> usuario(const QString &cdusu)
    {
        orm::TSimpleDAO<TT_USERS> dao(orm::TSimpleQuery::New(db()));
        orm::TEntityList<TT_USERS> l;
        dao.SQL().Where(QStringLiteral("CDUSU = :C")).Param(QStringLiteral("C"), cdusu).End().Find(l);
        return l.empty() ? nullptr : std::move(l.front());
    }

    // Tests move this clock after handing it to other objects and expect them to notice. As a
    // member of the fixture it outlives the objects made in a test body.
    FixedClock m_clock;
    DireitosDoUsuario m_adm;
};

TEST_P(AccountsTest, FirstRunWritesTheAdministratorWithAHashAndTheStartingRows)
{
    auto adm = usuario(QStringLiteral("ADM"));
    ASSERT_TRUE(adm);
    EXPECT_TRUE(PasswordHash::isHash(adm->SENHA()));
    // Guards against the typed password being stored as it is; the line above already requires the
    // format of a hash.
    EXPECT_NE(adm->SENHA(), u"segredo1");
    EXPECT_EQ(adm->ADM(), u"S");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_EMP WHERE DEEMP = 'FAVOR INFORMAR DADOS DE SUA EMPRESA'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_USERE WHERE CODUSU = 'ADM' AND CODEMP = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_CLI WHERE DECLI = 'CONSUMIDOR FINAL'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_VENDE WHERE DEVEN = 'LOJA' AND ATIVOSN = 'S'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_BLOQ WHERE DEBLOQ = 'BOM' AND LIB_OPR = 'S'")), 1);
    // The leading blank belongs to the stored description, and the register checks further down
    // look for it too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_FPGTO WHERE DEFPG = ' A VISTA'")), 1);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = 'ADM' AND CODROT = 'Sair1'")), 0);
    // A second run changes nothing.
    InstalacaoInicial::cheUsu1Vez(db(), QStringLiteral("outrasenha"), m_clock);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_USERS")), 1);
}

// A new shop reaches its first NFC-e without a row typed into the database:
// the first start brings the registers the counter and the document read.
TEST_P(AccountsTest, FirstRunBringsTheRegistersOfANewShop)
{
    // Each entry names a rule, a query that returns one number and the number expected. Where 0 is
    // expected, the query usually looks for rows that break the rule. COUNT(*) - COUNT(DISTINCT
    // code), for instance, is 0 only when no code occurs twice: 21 rows holding 20 different codes
    // would give 1. In the account queries CTASOMA points to the parent's CODRED, and a child's
    // CODCTA has to begin with its parent's, which the LIKE checks. New rules can be added as
    // further entries without touching the loop.
    const struct
    {
        const char *regra;
        const char *sql;
        int esperado;
    } casos[] = {
        {"every state", "SELECT COUNT(*) FROM T_UF", 27},
        {"a state with its IBGE code", "SELECT COUNT(*) FROM T_UF WHERE UF = 'SP' AND DEUF = 'SÃO PAULO' AND IBGE = '35'", 1},
        {"every city of the IBGE table", "SELECT COUNT(*) FROM T_CID", 5571},
        {"a city with its state, code and state key",
         "SELECT COUNT(*) FROM T_CID C JOIN T_UF U ON U.CDUF = C.CDUF WHERE C.DECID = 'SÃO PAULO' AND C.UF = 'SP' "
         "AND C.IBGE = 3550308 AND U.UF = 'SP'", 1},
        {"no city without its state", "SELECT COUNT(*) FROM T_CID WHERE CDUF IS NULL OR UF IS NULL OR UF = ''", 0},
        {"the placeholder's city once", "SELECT COUNT(*) FROM T_CID WHERE DECID = 'MANAUS' AND UF = 'AM'", 1},
        {"the unit", "SELECT COUNT(*) FROM T_UNDMED WHERE CDUNDMED = 'UN' AND DEUNDMED = 'UNIDADE'", 1},
        {"the kilogram", "SELECT COUNT(*) FROM T_UNDMED WHERE CDUNDMED = 'KG'", 1},
        {"cash", "SELECT COUNT(*) FROM T_TPGTO WHERE DETPG = 'DINHEIRO' AND CODIMPFISCAL = 'DINHEIRO' AND ATIVOSN = 'S'", 1},
        {"the credit card", "SELECT COUNT(*) FROM T_TPGTO WHERE CODIMPFISCAL = 'CARTAO' AND TIPO = 'Crédito'", 1},
        {"the debit card", "SELECT COUNT(*) FROM T_TPGTO WHERE CODIMPFISCAL = 'CARTAO' AND TIPO = 'Débito'", 1},
        {"PIX flagged", "SELECT COUNT(*) FROM T_TPGTO WHERE DETPG = 'PIX' AND PIX = 'S'", 1},
        {"no other type flagged PIX", "SELECT COUNT(*) FROM T_TPGTO WHERE PIX = 'S'", 1},
        {"cash, cheque, boleto, deposit and PIX offered at a settlement",
         "SELECT COUNT(*) FROM T_TPGTO WHERE LANCACX = 'S' AND DETPG IN ('DINHEIRO', 'CHEQUE', 'BOLETO BANCÁRIO', "
         "'DEPÓSITO BANCÁRIO', 'PIX')", 5},
        {"no card offered at a settlement", "SELECT COUNT(*) FROM T_TPGTO WHERE LANCACX = 'S' AND CODIMPFISCAL = 'CARTAO'",
         0},
        {"the shop's own portfolio as an active bearer",
         "SELECT COUNT(*) FROM T_BCO WHERE CDBAN = '999' AND DEBAN = 'CARTEIRA' AND ATIVO = 'S' AND EMITEBOL = 'N'", 1},
        {"the portfolio named in the configuration", "SELECT COUNT(*) FROM T_CONFIG WHERE CODCARTEIRA = 999", 1},
        {"the ICMS situations", "SELECT COUNT(*) FROM T_CST WHERE CODCST IN ('000', '010', '020', '030', '040', '041', "
                                "'050', '051', '060', '070', '090')", 11},
        {"the Simples Nacional codes", "SELECT COUNT(*) FROM T_CST WHERE CODCST IN ('101', '102', '103', '201', '202', "
                                       "'203', '300', '400', '500', '900')", 10},
        {"each situation once", "SELECT COUNT(*) - COUNT(DISTINCT CODCST) FROM T_CST", 0},
        {"every situation with its sale CFOPs",
         "SELECT COUNT(*) FROM T_CST WHERE CFOPINT IS NULL OR CFOPINT = '' OR CFOPEXT IS NULL OR CFOPEXT = ''", 0},
        {"a plain sale of the Simples Nacional",
         "SELECT COUNT(*) FROM T_CST WHERE CODCST = '102' AND CFOPINT = '5102' AND CFOPEXT = '6102'", 1},
        {"a plain taxed sale", "SELECT COUNT(*) FROM T_CST WHERE CODCST = '000' AND CFOPINT = '5102'", 1},
        {"goods whose ICMS was charged before",
         "SELECT COUNT(*) FROM T_CST WHERE CODCST IN ('060', '500') AND CFOPINT = '5405' AND CFOPEXT = '6404'", 2},
        {"the administrator runs the counter of the company",
         "SELECT COUNT(*) FROM T_USERS U JOIN T_EMP E ON E.CDEMP = U.EMPCX WHERE U.CDUSU = 'ADM'", 1},
        {"the administrator sells as the shop's salesperson",
         "SELECT COUNT(*) FROM T_USERS U JOIN T_VENDE V ON V.CDVEN = U.CDVEN WHERE U.CDUSU = 'ADM' AND V.DEVEN = 'LOJA'", 1},
        {"the cash condition offered in the sale lists",
         "SELECT COUNT(*) FROM T_FPGTO WHERE DEFPG = ' A VISTA' AND DISPVEN = 'N' AND RESTRV = 'N' AND ATIVOSN = 'S'", 1},
        {"the salesperson has a password", "SELECT COUNT(*) FROM T_VENDE WHERE DEVEN = 'LOJA' AND SENHA <> ''", 1},
        {"the sale CFOP of the state", "SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '5102' AND ENTSAI = 'S'", 1},
        {"the purchase CFOP of the state", "SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '1102' AND ENTSAI = 'E'", 1},
        {"a CFOP with substitution", "SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '5405' AND DECFOP <> ''", 1},
        {"each CFOP once", "SELECT COUNT(*) - COUNT(DISTINCT CDCFOP) FROM T_CFOP", 0},
        {"no description beyond an invoice's nature of operation",
         "SELECT COUNT(*) FROM T_CFOP WHERE LENGTH(DECFOP) > 60", 0},
        {"the well-known CFOPs flagged", "SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '5152' AND TRANSF = 'S'", 1},
        {"the three service-order statuses", "SELECT COUNT(*) FROM t_status", 3},
        {"the statuses named in the configuration",
         "SELECT COUNT(*) FROM T_CONFIG C JOIN t_status A ON A.autocod = C.CDSTATUS JOIN t_status M ON M.autocod = "
         "C.CDSTATUSMANUTENCAO JOIN t_status F ON F.autocod = C.CDSTATUSFINALIZADO WHERE F.permitirTrocaTecnico = 'N'",
         1},
        {"cash money is the configuration's cash type",
         "SELECT COUNT(*) FROM T_CONFIG C JOIN T_TPGTO T ON T.CDTPG = C.CODDIN WHERE T.DETPG = 'DINHEIRO'", 1},
        {"the chart's top accounts", "SELECT COUNT(*) FROM T_PLACON WHERE CTASOMA IS NULL", 3},
        {"sales under the income", "SELECT COUNT(*) FROM T_PLACON V JOIN T_PLACON R ON R.CODRED = V.CTASOMA "
                                   "WHERE V.DECTA = 'VENDAS' AND R.DECTA = 'RECEITAS' AND V.DEBCRE = 'C'", 1},
        {"transfers flagged apart", "SELECT COUNT(*) FROM T_PLACON WHERE TRANSF = 'S'", 2},
        {"every account typed", "SELECT COUNT(*) FROM T_PLACON WHERE TIPO IS NULL OR TIPO NOT IN ('A', 'S')", 0},
        {"the top accounts sum the ones below",
         "SELECT COUNT(*) FROM T_PLACON WHERE CTASOMA IS NULL AND TIPO = 'S' AND CLASSE = 'A'", 3},
        {"the accounts below take the entries",
         "SELECT COUNT(*) FROM T_PLACON C JOIN T_PLACON S ON S.CODRED = C.CTASOMA "
         "WHERE C.TIPO = 'A' AND S.TIPO = 'S' AND C.CLASSE = 'B' AND C.CODCTA LIKE S.CODCTA || '%'", 10},
        {"receipts settle to an income account that takes entries",
         "SELECT COUNT(*) FROM T_PLACON WHERE DEBCRE = 'C' AND TIPO = 'A'", 3},
        {"a flag not set is empty, not N",
         "SELECT COUNT(*) FROM T_PLACON WHERE CUSTOP = 'N' OR RESTRITA = 'N' OR TRANSF = 'N' OR CUSTOFIXO = 'N'", 0},
        {"the cash condition booked to sales",
         "SELECT COUNT(*) FROM T_FPGTO F JOIN T_PLACON P ON P.CODRED = F.CODRED WHERE F.DEFPG = ' A VISTA' AND "
         "P.DECTA = 'VENDAS'", 1},
        {"every payment type booked to an account, so the register's closing totals it",
         "SELECT COUNT(*) FROM T_TPGTO T LEFT JOIN T_PLACON P ON P.CODRED = T.CODRED WHERE P.CODRED IS NULL", 0},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every broken rule by its
    // name.
    for (const auto &c : casos)
        EXPECT_EQ(count(QString::fromUtf8(c.sql)), c.esperado) << c.regra;
    // The salesperson's password is the administrator's, salted on its own.
    const QString hash = db().scalar(QStringLiteral("SELECT SENHA FROM T_VENDE WHERE DEVEN = 'LOJA'")).toString();
    // A hash with its own salt cannot be compared as text, so the check goes through verify. The
    // next line shows that verify does refuse a different password, without which this one would
    // prove little.
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("segredo1"), hash));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("outrasenha"), hash));
    // The same password stored for the salesperson and for the administrator must still give two
    // different strings, because the salts differ.
    EXPECT_NE(hash, db().scalar(QStringLiteral("SELECT SENHA FROM T_USERS WHERE CDUSU = 'ADM'")).toString());
}

// The company saved in another city keeps the login listing it: the city is
// taken in the register's spelling, and one the register lacks is refused.
TEST_P(AccountsTest, CompanySavedInAnyRegisteredCityStaysListedAtTheLogin)
{
    orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(db()));
    // Takes the lowest company code in the table, so the test does not depend on which number the
    // first run assigned.
    const int cdemp = count(QStringLiteral("SELECT MIN(CDEMP) FROM T_EMP"));
    ContextoDaGravacao ctx;
    ctx.empresaLogada = cdemp;
    ctx.usuario = QStringLiteral("ADM");
    const struct
    {
        const char *regra;
        const char *cidade;
        const char *uf;
        // Chooses the branch taken in the loop: with a text, the save must succeed and leave
        // exactly this spelling in the table; with null it must be refused with `mensagem`.
        const char *gravada; // null: refused
        const char *mensagem;
    } casos[] = {
        {"typed without accents in small letters", "sao paulo", "sp", "SÃO PAULO", nullptr},
        {"the register's own spelling", "CAMPINAS", "SP", "CAMPINAS", nullptr},
        {"a city of another state", "CAMPINAS", "AM", nullptr,
         "A cidade \"CAMPINAS\" não está no cadastro de cidades da UF AM. Escolha a cidade na lista ou cadastre-a em "
         "Cadastros › Cidades."},
        {"a city no register holds", "CIDADE INVENTADA", "SP", nullptr,
         "A cidade \"CIDADE INVENTADA\" não está no cadastro de cidades da UF SP. Escolha a cidade na lista ou "
         "cadastre-a em Cadastros › Cidades."},
        {"a city without its state", "CAMPINAS", "", nullptr, "Informe a UF da empresa."},
    };
    ControleDeTentativas tentativas(m_clock);
    Autenticador a(db(), tentativas);
    for (const auto &c : casos) {
        // Read anew for each case, because an accepted case changes the city that the following
        // refusals must leave alone. After the second case it is CAMPINAS, and the three refused
        // ones have to keep it.
        const QString antes = db().scalar(QStringLiteral("SELECT CIDEMP FROM T_EMP WHERE CDEMP = ?"), {cdemp}).toString();
        EmpresaNaTela tela;
        tela.codigo = QString::number(cdemp);
        // Starts from the stored row each time, so values set for one case do not carry over into
        // the next.
        tela.linha = *dao.Find(cdemp);
        // Name, address, telephone and postal code are filled in so that the city or the state is
        // the only reason left for a refusal. The comparison with a list of exactly one message
        // relies on that.
        tela.linha.SetDEEMP(QStringLiteral("LOJA DO BAIRRO LTDA"));
        tela.linha.SetENDEMP(QStringLiteral("RUA AUGUSTA"));
        tela.linha.SetFONEMP(QStringLiteral("3333-4444"));
        tela.linha.SetCEPEMP(QStringLiteral("01305000"));
        tela.linha.SetCIDEMP(QString::fromUtf8(c.cidade));
        tela.linha.SetESTEMP(QString::fromUtf8(c.uf));
        tela.pessoa = QStringLiteral("JURIDICA");
        const ResultadoDaGravacao r = GravacaoDaEmpresa(db(), m_clock).Gravar(tela, ctx);
        const QString agora = db().scalar(QStringLiteral("SELECT CIDEMP FROM T_EMP WHERE CDEMP = ?"), {cdemp}).toString();
        if (c.gravada) {
            // The messages are printed on failure, which tells why a save that should have gone
            // through was turned down.
            EXPECT_TRUE(r.gravada) << c.regra << ": " << r.mensagens.join(u'|').toStdString();
            EXPECT_EQ(agora, QString::fromUtf8(c.gravada)) << c.regra;
        } else {
            EXPECT_FALSE(r.gravada) << c.regra;
            EXPECT_EQ(r.mensagens, QStringList{QString::fromUtf8(c.mensagem)}) << c.regra;
            EXPECT_EQ(agora, antes) << c.regra << ": nothing was written";
        }
        // Checked after refused saves as well: the login lists a company only if its city is in
        // the register, so a badly stored city would lock the user out of it.
        EXPECT_EQ(a.CarregarEmpresasDoUsuario(QStringLiteral("ADM")).size(), 1) << c.regra;
    }
}

TEST_P(AccountsTest, ChosenPasswordMustBeLongEnoughAndTypedTwiceAlike)
{
    // The candidates are chosen so that a single rule decides. The eight blanks and the
    // nine-character user code are long enough and typed alike, so they get past the length and
    // confirmation rules and reach the one under test. An empty user code is also passed, and the
    // eight digits are accepted with it.
    struct Caso
    {
        const char *regra;
        const char *senha, *confirmacao, *usuario;
        const char *mensagem; // nullptr: accepted
    } casos[] = {
        {"five characters", "12345", "12345", "", "A senha deve ter pelo menos 8 caracteres."},
        {"seven characters", "1234567", "1234567", "", "A senha deve ter pelo menos 8 caracteres."},
        {"typed twice differently", "12345678", "12345679", "", "As duas senhas digitadas não conferem."},
        {"only blanks", "        ", "        ", "", "A senha não pode ser formada só de espaços."},
        {"the user code itself", "MARIADAS1", "MARIADAS1", "MARIADAS1", "A senha não pode ser igual ao código do usuário."},
        {"the user code in lower case", "mariadas1", "mariadas1", "MARIADAS1",
         "A senha não pode ser igual ao código do usuário."},
        {"eight characters", "12345678", "12345678", "", nullptr},
        {"eight characters beside a user code", "12345678", "12345678", "ADM", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        try {
            InstalacaoInicial::ValidarSenhaEscolhida(QString::fromUtf8(c.senha), QString::fromUtf8(c.confirmacao),
                                                     QString::fromUtf8(c.usuario));
            // Reached only when no Error was thrown, so an entry that expects a message is
            // reported here as wrongly accepted.
            EXPECT_EQ(c.mensagem, nullptr) << "accepted";
        } catch (const Error &e) {
            // An entry that should have been accepted but was refused stops the test here and
            // shows the message it got, before the text comparison below.
            ASSERT_NE(c.mensagem, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_P(AccountsTest, LoginAcceptsOnlyActiveUsersWithTheRightPassword)
{
    // Once a code has used up its free failures, ValidarUsuario throws instead of returning false.
    // A further refusal added to this test for the same code can therefore end in an exception
    // rather than in a failed EXPECT.
    ControleDeTentativas tentativas(m_clock);
    Autenticador a(db(), tentativas);
    // The code is typed in small letters while the table holds ADM, so the login ignores the case
    // of the user code.
    EXPECT_TRUE(a.ValidarUsuario(QStringLiteral("adm"), QStringLiteral("segredo1")));
    EXPECT_FALSE(a.ValidarUsuario(QStringLiteral("ADM"), QStringLiteral("errada")));
    EXPECT_FALSE(a.ValidarUsuario(QStringLiteral("ADM"), QString()));

    ContasDeUsuario contas(db(), m_adm, m_clock);
    // The last argument creates the user inactive. The password tried below is the right one,
    // which leaves the inactive state as the reason for the refusal.
    contas.NovoUsuario(QStringLiteral("INATIVO"), QStringLiteral("Fulano"), QStringLiteral("senha12"), false);
    EXPECT_FALSE(a.ValidarUsuario(QStringLiteral("INATIVO"), QStringLiteral("senha12")));

    // An empty stored password never logs in, not even with an empty one typed.
    db().command(QStringLiteral("UPDATE T_USERS SET SENHA = '', ATIVO = 'S' WHERE CDUSU = 'INATIVO'"));
    // The user was also made active by the UPDATE, so the empty password alone has to stop the
    // login. The row is written directly because Salvar refuses to activate a user who has no
    // password.
    EXPECT_FALSE(a.ValidarUsuario(QStringLiteral("INATIVO"), QString()));
    // A value in the column that is not a salted hash never logs in, even
    // when typed exactly.
    db().command(QStringLiteral("UPDATE T_USERS SET SENHA = 'antiga' WHERE CDUSU = 'INATIVO'"));
    // The user is still active from the earlier UPDATE, so only the form of the stored value can
    // cause the refusal.
    EXPECT_FALSE(a.ValidarUsuario(QStringLiteral("INATIVO"), QStringLiteral("antiga")));
}

TEST_P(AccountsTest, RepeatedFailuresMakeTheCodeWait)
{
    ControleDeTentativas tentativas(m_clock);
    Autenticador a(db(), tentativas);
    // Uses up exactly the failures that carry no wait, taken from the constant so that the test
    // follows a change of it. These attempts still return false; the one after them throws.
    for (int i = 0; i < ControleDeTentativas::DoLogin.falhasLivres; ++i)
        EXPECT_FALSE(a.ValidarUsuario(QStringLiteral("ADM"), QStringLiteral("x")));
    // Even the right password waits now.
    EXPECT_THROW(a.ValidarUsuario(QStringLiteral("ADM"), QStringLiteral("segredo1")), Error);
    // Moves the fixed clock instead of sleeping. Two seconds go beyond the first wait, which the
    // log test below gives as 1 second.
    m_clock.m_now = m_clock.m_now.addSecs(2);
    EXPECT_TRUE(a.ValidarUsuario(QStringLiteral("ADM"), QStringLiteral("segredo1")));
    // A successful login clears the count, so a later mistake starts again with the full number of
    // free failures.
    EXPECT_EQ(tentativas.falhas(QStringLiteral("ADM")), 0);
}

TEST_P(AccountsTest, FailuresLockOutsAndTurnedAwayAttemptsAreLoggedWithoutThePassword)
{
    // Set up before the first attempt, because the counts below are exact and the log read must
    // hold the lines of this test alone.
    test::ScopedHome casa;
    ControleDeTentativas tentativas(m_clock);
    Autenticador a(db(), tentativas);
    for (int i = 0; i < ControleDeTentativas::DoLogin.falhasLivres; ++i)
        EXPECT_FALSE(a.ValidarUsuario(QStringLiteral(" adm"), QStringLiteral("chute%1").arg(i)));
    // The password is right, but the attempt comes during the wait, so it is turned away with an
    // exception. It must appear in the log as a refused attempt and not as another failure.
    EXPECT_THROW(a.ValidarUsuario(QStringLiteral("ADM"), QStringLiteral("segredo1")), Error);

    // The log file is chosen by the computer's real date and not by m_clock, which stands at 10
    // March 2025.
    QFile f(TLog::ArquivoDoDia(QDate::currentDate()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    const QString terminal = NomeDoComputador();
    // Exactly as many lines as wrong passwords: the attempt made during the wait must not add one.
    EXPECT_EQ(log.count(QStringLiteral("|Falha de acesso: usuário ADM, terminal %1.").arg(terminal)),
              ControleDeTentativas::DoLogin.falhasLivres)
        << log.toStdString();
    // The wait is logged once, at the failure that starts it, with its length and the number of
    // failures in a row.
    EXPECT_EQ(log.count(QStringLiteral("|Acesso bloqueado: usuário ADM, terminal %1, por 1 segundo(s) após 3 falha(s) "
                                       "seguidas.").arg(terminal)),
              1)
        << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("|Tentativa de acesso recusada durante o bloqueio: usuário ADM")), 1);
    // The guesses share their beginning, so searching for it covers every numbered one. The right
    // password is searched for too, because it was typed in the attempt that was turned away.
    for (const QString &senha : {QStringLiteral("chute"), QStringLiteral("segredo1")})
        EXPECT_FALSE(log.contains(senha)) << senha.toStdString();
}

TEST_P(AccountsTest, CompaniesListedOnlyWithARegisteredCity)
{
    ControleDeTentativas tentativas(m_clock);
    Autenticador a(db(), tentativas);
    const auto empresas = a.CarregarEmpresasDoUsuario(QStringLiteral("ADM"));
    ASSERT_EQ(empresas.size(), 1);
    // An entry is made of the company code padded to three digits, a separator and a name.
    // CodigoDaEntrada reads the number back from that text, so the two have to stay in step: "001
    // - ..." gives 1.
    EXPECT_EQ(empresas[0].texto, u"001 - MINHA EMPRESA");
    EXPECT_EQ(Autenticador::CodigoDaEntrada(empresas[0].texto), 1);
    // With the city register emptied, the company itself is untouched but no longer has a
    // registered city, and so it drops out of the list.
    db().command(QStringLiteral("DELETE FROM T_CID"));
    EXPECT_TRUE(a.CarregarEmpresasDoUsuario(QStringLiteral("ADM")).isEmpty());
}

TEST_P(AccountsTest, RightsAreWrittenAtOnceAndComparedIgnoringCase)
{
    ContasDeUsuario contas(db(), m_adm, m_clock);
    contas.NovoUsuario(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), QStringLiteral("senha12"), true);
    // Granted in small letters here, asked for as Vendas1 and VENDAS1 below, and withdrawn as
    // Vendas1: the three spellings must reach the same right.
    contas.DefinirDireito(QStringLiteral("CAIXA"), QStringLiteral("vendas1"), true);
    // Loaded after the grant and straight from the database, which shows that the right was stored
    // at once, without a separate save.
    const auto d = DireitosDoUsuario::carregar(db(), QStringLiteral("CAIXA"), false);
    EXPECT_TRUE(d.possui(u"Vendas1"));
    EXPECT_FALSE(d.possui(u"Itens1"));
    EXPECT_TRUE(contas.TemDireito(QStringLiteral("CAIXA"), QStringLiteral("VENDAS1")));
    contas.DefinirDireito(QStringLiteral("CAIXA"), QStringLiteral("Vendas1"), false);
    // Counts the rows in the table, so a right that was only marked as withdrawn, or left behind
    // in another spelling, would be noticed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = 'CAIXA'")), 0);
}

TEST_P(AccountsTest, WithoutTheScreensRightNothingChanges)
{
    ContasDeUsuario contas(db(), m_adm, m_clock);
    contas.NovoUsuario(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), QStringLiteral("senha12"), true);
    // The user has been granted nothing, not even the right to the accounts screen, and the
    // attempts below are made in his name.
    const auto caixa = DireitosDoUsuario::carregar(db(), QStringLiteral("CAIXA"), false);
    ContasDeUsuario comoCaixa(db(), caixa, m_clock);
    // Aimed at his own account, to show that the check depends on who acts and not on whose rights
    // are changed.
    EXPECT_THROW(comoCaixa.DefinirDireito(QStringLiteral("CAIXA"), QStringLiteral("Vendas1"), true), Error);
    EXPECT_THROW(comoCaixa.Excluir(QStringLiteral("ADM")), Error);
    // An exception alone would not prove that nothing was written before it was thrown, so the
    // table is counted as well.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = 'CAIXA'")), 0);
}

TEST_P(AccountsTest, OnlyAnAdministratorGrantsAdministratorRights)
{
    // The manager does hold the screen's right, so the refusals below come from the rule about
    // administrators and not from the more general one tested above.
    const auto ger = gerente();
    ContasDeUsuario comoGerente(db(), ger, m_clock);
    auto proprio = usuario(QStringLiteral("GER"));
    proprio->SetADM(QStringLiteral("S"));
    try {
        // The empty text means that no new password is given; the only change in the row is the
        // administrator flag.
        comoGerente.Salvar(*proprio, QString(), false);
        FAIL() << "a user made himself administrator";
    } catch (const Error &e) {
        // Compares the full message, since other refusals throw the same Error type and would pass
        // a check on the type alone.
        EXPECT_EQ(e.message(), u"Somente um administrador pode conceder direitos de administrador.");
    }
    // Read again from the table, because `proprio` still carries the S that was set in memory.
    EXPECT_EQ(usuario(QStringLiteral("GER"))->ADM(), u"N");
    // Copying an administrator onto oneself is the same grant.
    EXPECT_THROW(comoGerente.CopiarDireitos(QStringLiteral("ADM"), QStringLiteral("GER")), Error);
    EXPECT_EQ(usuario(QStringLiteral("GER"))->ADM(), u"N");
    // The administrator may.
    ContasDeUsuario comoAdm(db(), m_adm, m_clock);
    // The very row that was refused to the manager is accepted from an administrator, so the
    // outcome depends on who saves it.
    comoAdm.Salvar(*proprio, QString(), false);
    EXPECT_EQ(usuario(QStringLiteral("GER"))->ADM(), u"S");
}

TEST_P(AccountsTest, TheLastActiveAdministratorStays)
{
    ContasDeUsuario contas(db(), m_adm, m_clock);
    // The administrator can lose his place in three ways, by deletion, by becoming inactive or by
    // losing the flag, and while he is the only one each must be refused.
    EXPECT_THROW(contas.Excluir(QStringLiteral("ADM")), Error);
    auto adm = usuario(QStringLiteral("ADM"));
    adm->SetATIVO(QStringLiteral("N"));
    EXPECT_THROW(contas.Salvar(*adm, QString(), false), Error);
    // Put back to active so that the next save tries nothing but the loss of the administrator
    // flag.
    adm->SetATIVO(QStringLiteral("S"));
    adm->SetADM(QStringLiteral("N"));
    EXPECT_THROW(contas.Salvar(*adm, QString(), false), Error);
    EXPECT_EQ(usuario(QStringLiteral("ADM"))->ADM(), u"S");

    // With a second administrator the first may go, with its rows.
    contas.NovoUsuario(QStringLiteral("DONO"), QStringLiteral("Dono"), QStringLiteral("senha12"), true);
    auto dono = usuario(QStringLiteral("DONO"));
    // NovoUsuario creates an ordinary user, so the flag has to be set and saved in a second step
    // before DONO counts as an administrator.
    dono->SetADM(QStringLiteral("S"));
    contas.Salvar(*dono, QString(), false);
    // The rows in T_USERSN and T_USERE that belong to the code have to go along with the user.
    // Otherwise a user created later under the same code would find old rights and companies
    // waiting.
    contas.Excluir(QStringLiteral("ADM"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_USERS WHERE CDUSU = 'ADM'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = 'ADM'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_USERE WHERE CODUSU = 'ADM'")), 0);
}

TEST_P(AccountsTest, CopyGivesExactlyTheSourcesRightsAndStaysInactiveUntilAPasswordIsSet)
{
    ContasDeUsuario contas(db(), m_adm, m_clock);
    contas.NovoUsuario(QStringLiteral("MODELO"), QStringLiteral("Modelo"), QStringLiteral("senha12"), true);
    contas.DefinirDireito(QStringLiteral("MODELO"), QStringLiteral("Vendas1"), true);
    contas.DefinirDireito(QStringLiteral("MODELO"), QStringLiteral("Itens1"), true);
    contas.DefinirEmpresa(QStringLiteral("MODELO"), 1, true);
    // The target begins active, with a name, a password and a right the source does not have, so
    // the checks below can tell an exact replacement from a mere addition.
    contas.NovoUsuario(QStringLiteral("ALVO"), QStringLiteral("Alvo Antigo"), QStringLiteral("senha34"), true);
    contas.DefinirDireito(QStringLiteral("ALVO"), QStringLiteral("Clientes1"), true);

    // The target is given in small letters and must be found as ALVO.
    contas.CopiarDireitos(QStringLiteral("MODELO"), QStringLiteral("alvo"));
    auto alvo = usuario(QStringLiteral("ALVO"));
    ASSERT_TRUE(alvo);
    // The copy rewrites the account and not only its rights: the name becomes the code, the
    // password is emptied and the user is made inactive, so that nobody gets in with the earlier
    // password.
    EXPECT_EQ(alvo->DEUSU(), u"ALVO");
    EXPECT_TRUE(alvo->SENHA().isEmpty());
    EXPECT_EQ(alvo->ATIVO(), u"N");
    const auto d = DireitosDoUsuario::carregar(db(), QStringLiteral("ALVO"), false);
    // CLIENTES1 must be missing, which shows that the target's own rights were removed first. The
    // names come back in capitals and in alphabetical order.
    EXPECT_EQ(d.nomes(), (QStringList{QStringLiteral("ITENS1"), QStringLiteral("VENDAS1")}));
    EXPECT_EQ(contas.EmpresasDoUsuario(QStringLiteral("ALVO")), QList<int>{1});

    // Activating needs a password first; with one it may log in.
    alvo->SetATIVO(QStringLiteral("S"));
    // The row has no password and none is given here, so activating it is refused. The next line
    // makes the same change together with a password and goes through.
    EXPECT_THROW(contas.Salvar(*alvo, QString(), false), Error);
    contas.Salvar(*alvo, QStringLiteral("nova123"), false);
    ControleDeTentativas tentativas(m_clock);
    EXPECT_TRUE(Autenticador(db(), tentativas).ValidarUsuario(QStringLiteral("ALVO"), QStringLiteral("nova123")));
}

TEST_P(AccountsTest, NewUserMessages)
{
    ContasDeUsuario contas(db(), m_adm, m_clock);
    try {
        // Only the name is missing here, and the message is about required fields.
        contas.NovoUsuario(QStringLiteral("X"), QString(), QStringLiteral("s"), true);
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Favor informar os campos obrigatórios!!!");
    }
    try {
        // The name is filled in this time, so the check for an existing code is reached. It finds
        // ADM although the code is typed in small letters.
        contas.NovoUsuario(QStringLiteral("adm"), QStringLiteral("Outro"), QStringLiteral("s"), true);
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Usuário já cadastrado!");
    }
}

TEST_P(AccountsTest, ServerDateMatchesTheTerminalsDay)
{
    // Compares with the real clock, so it holds when the database server and the computer running
    // the test are on the same day.
    EXPECT_TRUE(Autenticador::ConferirDataDoServidor(db(), SystemClock::instance()));
    FixedClock ontem;
    // One full day back from the present always falls on another date, whatever the hour of the
    // run.
    ontem.m_now = QDateTime::currentDateTime().addDays(-1);
    EXPECT_FALSE(Autenticador::ConferirDataDoServidor(db(), ontem));
}

TEST_P(AccountsTest, MenuCatalogueHoldsTheTagZeroItemsAndRunsAgainAlike)
{
    // A row of another module stays; the program's own stale row goes.
    db().command(u"INSERT INTO T_MENUSYS (CDROT, DEROT, MODULO) VALUES ('outro1', 'x', 'Out')"_s);
    db().command(u"INSERT INTO T_MENUSYS (CDROT, DEROT, MODULO) VALUES ('antigo1', 'x', 'Vyq')"_s);
    // Takes a snapshot of the table as lines of text in a fixed order, so that two states can be
    // compared as plain lists. It is run after each registration.
    const auto linhas = [this] {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT CDROT, DEROT, MODULO FROM T_MENUSYS ORDER BY MODULO, CDROT"_s);
        while (q.next())
            l << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
        return l;
    };
    RegistrarCatalogoDoMenu(db());
    const QStringList primeira = linhas();
    // The second run must leave the same rows, neither doubled nor lost, since the first run has
    // already filled the table.
    RegistrarCatalogoDoMenu(db());
    EXPECT_EQ(linhas(), primeira);

    // The expected rows are derived from the catalogue itself: items with tag 0 that are not
    // separators, with name and hint in small letters. New menu items are thus covered without a
    // change here.
    QStringList esperadas;
    for (const ItemDoMenu &i : CatalogoDoMenu())
        if (i.tag == 0 && i.caption != u"-")
            esperadas << i.nome.toLower() + u'|' + i.hint.toLower() + u"|Vyq"_s;
    esperadas.sort();
    // An empty list would let the comparison below pass with nothing registered.
    ASSERT_FALSE(esperadas.isEmpty());
    // The row of module Out comes first because the snapshot is ordered by module. The stale row
    // antigo1 has no place in the list, so the equality also proves its removal.
    EXPECT_EQ(primeira, QStringList{u"outro1|x|Out"_s} + esperadas);
    // Items the catalogue must hold whatever the table says: two of tag 0,
    // and no ordinary item.
    EXPECT_TRUE(primeira.contains(u"emissodecarteiras1|e.e|Vyq"_s));
    EXPECT_TRUE(primeira.contains(u"caixarecebimento1|b.b|Vyq"_s));
    EXPECT_FALSE(primeira.contains(u"vendas1|b.b|Vyq"_s));
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, so the
// suite has to be registered after them for the cases above to take part.
VX_DB_TEST_SUITE(AccountsTest);

} // namespace
