#include "core/db/Session.h"
#include "core/entities/TT_USERS.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/Autenticador.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/shell/TentativasNoBanco.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "tests/core/shell/ShellDbFixture.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TestEnv.h"

#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// One terminal: its own connection to the shop's database, its own brake
// (as a program's run has) over the database's store.
struct Terminal
{
    Terminal(std::unique_ptr<Session> s, const Clock &relogio)
        : session(std::move(s)), armazem([this]() -> Session & { return *session; }), tentativas(relogio)
    {
        tentativas.definirArmazem(&armazem);
    }
    std::unique_ptr<Session> session;
    shell::TentativasNoBanco armazem;
    ControleDeTentativas tentativas;
};

class LoginBrakeTest : public test::ShellDbTest
{
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped())
            return;
        shell::InstalacaoInicial::cheUsu1Vez(db(), u"segredo-da-loja"_s, relogio);
    }
    std::unique_ptr<Terminal> terminal() { return std::make_unique<Terminal>(openSession(), relogio); }
    // What the login answers: "aceito", "recusado" or the brake's message.
    QString login(Terminal &t, const QString &usuario, const QString &senha)
    {
        shell::Autenticador a(*t.session, t.tentativas);
        try {
            return a.ValidarUsuario(usuario, senha) ? u"aceito"_s : u"recusado"_s;
        } catch (const Error &e) {
            return e.message();
        }
    }
    static QString espera(int s)
    {
        return u"Muitas tentativas de acesso sem sucesso. Aguarde %1 segundo(s) e tente novamente."_s.arg(s);
    }
    test::ScopedHome home; // the access log of the checks goes to a home of its own
    test::RelogioParado relogio{QDateTime(QDate(2026, 3, 10), QTime(10, 0))};
};

// The brake survives the program's restart: a new run (a new brake over the
// same database) reads the failures and the release time again.
TEST_P(LoginBrakeTest, ARestartKeepsTheFailuresAndTheWait)
{
    auto antes = terminal();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(login(*antes, u"adm"_s, u"errada"_s), u"recusado"_s) << i;
    antes.reset(); // the program ends

    auto depois = terminal();
    EXPECT_EQ(depois->tentativas.falhas(u"ADM"_s), 3);
    EXPECT_EQ(login(*depois, u"ADM"_s, u"segredo-da-loja"_s), espera(1)) << "no free guesses after a restart";
    relogio.avancar(1000);
    EXPECT_EQ(login(*depois, u"ADM"_s, u"errada"_s), u"recusado"_s);
    EXPECT_EQ(login(*depois, u"ADM"_s, u"segredo-da-loja"_s), espera(2)) << "the fourth failure doubles the wait";
    relogio.avancar(2000);
    EXPECT_EQ(login(*depois, u"ADM"_s, u"segredo-da-loja"_s), u"aceito"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_TENTATIVAS"_s).toInt(), 0) << "a success clears the row";

    auto outra = terminal();
    EXPECT_EQ(outra->tentativas.falhas(u"ADM"_s), 0);
}

// Two terminals share one brake: failures on either count for both, and a
// success on one frees the other.
TEST_P(LoginBrakeTest, TwoTerminalsShareOneBrake)
{
    auto caixa1 = terminal();
    auto caixa2 = terminal();
    struct Passo
    {
        const char *nome;
        Terminal *terminal;
        const char *usuario, *senha;
        QString resposta;
    } passos[] = {
        {"a first failure on the first terminal", caixa1.get(), "ADM", "errada", u"recusado"_s},
        {"a second one on the second", caixa2.get(), "ADM", "errada", u"recusado"_s},
        {"a third on the first", caixa1.get(), "adm", "errada", u"recusado"_s},
        {"the second terminal waits", caixa2.get(), "ADM", "segredo-da-loja", espera(1)},
        {"an unknown code has a brake of its own", caixa2.get(), "NINGUEM", "errada", u"recusado"_s},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        EXPECT_EQ(login(*p.terminal, QString::fromLatin1(p.usuario), QString::fromLatin1(p.senha)), p.resposta);
    }
    relogio.avancar(1000);
    EXPECT_EQ(login(*caixa2, u"ADM"_s, u"segredo-da-loja"_s), u"aceito"_s);
    EXPECT_EQ(caixa1->tentativas.segundosDeEspera(u"ADM"_s), 0);
    EXPECT_EQ(login(*caixa1, u"ADM"_s, u"errada"_s), u"recusado"_s)
        << "the success on the second terminal gave the first its free guesses back";
}

VX_DB_TEST_SUITE(LoginBrakeTest);

} // namespace
