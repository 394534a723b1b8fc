// What a run with bad data says and leaves behind, on both engines: the log
// lines that name the rows to fix, whether the new file was written and
// whether the previous file of the same name is still there.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "fiscal/sintegra/GeracaoDoSintegra.h"
#include "tests/fiscal/sintegra/SintegraDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::test;
using namespace Qt::StringLiterals;

namespace {

const QString Raiz = QStringLiteral(VX_SINTEGRA_TEST_DATA);
// Planted at the output path before every test. It does not begin with "10", so the checks can
// tell an untouched old file from a newly written one.
const QByteArray Anterior = "arquivo do mês gerado antes\r\n";

// One row of the table that drives SintegraFalhas: what to spoil in the database, then what the
// log, the result and the file must show.
struct Falha
{
    // Must be unique, because FalhaDe returns the first match, and the name also goes into the
    // artifact's file name.
    const char *nome;
    QDate inicio;
    QStringList comandos; // run on the base rows and one invoice of 17.00
    QStringList noLog;    // every one of these is a line of the log (a part of it)
    // Looked for anywhere in the whole log, not just at line starts as with noLog, so even a
    // fragment such as "Fax Inválido" is enough to fail the case.
    QStringList foraDoLog;
    // Not the same as a log without "erro:" lines: cliente_sem_estado expects one and still
    // expects the file to be written. When false, campos is not looked at.
    bool gravado;
    // Fields of the written file: (record type, first position, text).
    QList<std::tuple<QByteArray, int, QByteArray>> campos = {};
};

const QList<Falha> &Falhas()
{
    // Static, so the references handed out by FalhaDe stay valid for the whole run.
    static const QList<Falha> f = {
        {"dia_diferente_de_01",
         QDate(2026, 3, 2),
         {},
         {u"erro: Data Inicial deve ser igual ao 1º dia do mês indicado 02/03/2026"_s,
          u"erro: 1 Erros ao tentar gerar o Registro Tipo 10 impossivel continuar "_s},
         {u"Registro tipo 11"_s, u"Registro tipo 50"_s},
         false},
        // A shop without a fax delivers its file with the numeric field in zeros.
        {"fax_vazio",
         QDate(2026, 3, 1),
         {u"UPDATE T_EMP SET FAXEMP = '' WHERE CDEMP = 1"_s},
         {u"ok: 1 Registro tipo 10 gerado com sucesso."_s, u"ok: 1 Registro tipo 11 gerado com sucesso."_s},
         {u"Fax Inválido"_s},
         true,
         {{"10", 98, "0000000000"}}},
        // The street number and complement come from the register; without
        // them the number is 99999 and the municipal registration stands in.
        {"numero_e_complemento_do_cadastro",
         QDate(2026, 3, 1),
         {u"UPDATE T_EMP SET NUMEMP = '520', COMPLEMP = 'Sala 3' WHERE CDEMP = 1"_s},
         {u"ok: 1 Registro tipo 11 gerado com sucesso."_s},
         {},
         true,
         {{"11", 37, "00520Sala 3                "}}},
        {"numero_sem_digitos",
         QDate(2026, 3, 1),
         {u"UPDATE T_EMP SET NUMEMP = 'S/N', COMPLEMP = '' WHERE CDEMP = 1"_s},
         {u"ok: 1 Registro tipo 11 gerado com sucesso."_s},
         {},
         true,
         {{"11", 37, "99999I.M 123456"}}},
        {"nota_1000000",
         QDate(2026, 3, 1),
         {u"UPDATE T_NFS SET NUMNF = 1000000"_s, u"UPDATE T_ITNFS SET NUMNF = 1000000"_s},
         {u"erro: O campo \"numero\" (posições 46 a 51 do registro 50) da nota 1000000 série 1 não cabe em 6 "
          "posições: \"1000000\". Nenhum arquivo foi gravado."_s,
          u"erro: 1 Erros ao tentar gerar o Registro Tipo 50 SAIDA impossivel continuar "_s,
          u"erro: O campo \"numero\" (posições 22 a 27 do registro 54) do item 1 da nota 1000000 série 1 não cabe "
          "em 6 posições: \"1000000\". Nenhum arquivo foi gravado."_s,
          u"erro: 1 Erros ao tentar gerar o Registro Tipo 54 SAIDA impossivel continuar "_s,
          // one bad group does not make the others fail
          u"ok: Registro tipo 50 ENTRADA gerado com sucesso."_s, u"ok: Registro tipo 54 ENTRADA gerado com sucesso."_s,
          u"ok: Registro tipo 75 SAIDA gerado com sucesso."_s,
          u"erro: 2 Erro(s) encontrado(s): nenhum arquivo foi gravado. Corrija os dados indicados e gere o arquivo "
          "novamente."_s},
         {u"Arquivo de saída criado"_s},
         false},
        {"cfop_de_cinco_digitos",
         QDate(2026, 3, 1),
         {u"UPDATE T_NFS SET CFOP = '51020'"_s},
         {u"erro: CFOP inválido da nota 100 série 1: \"51020\"."_s,
          u"erro: 2 Erros ao tentar gerar o Registro Tipo 50 SAIDA impossivel continuar "_s},
         {u"Arquivo de saída criado"_s},
         false},
        {"produto_fora_do_cadastro",
         QDate(2026, 3, 1),
         {u"UPDATE T_ITNFS SET CDITEM = 999"_s},
         {u"erro: Produto 999 do item 1 da nota 100 série 1 não está no cadastro de produtos."_s},
         {u"Arquivo de saída criado"_s},
         false},
        {"cliente_sem_estado",
         QDate(2026, 3, 1),
         {u"UPDATE T_CLI SET ESTCLI = '' WHERE CDCLI = 10"_s},
         {u"erro: Arquivo de saída existente substituído: <saida>"_s, u"ok: Arquivo de saída criado: <saida>"_s,
          u"ok: 1 Registro(s) tipo 50 gerado(s) com sucesso."_s},
         {u"Unidade da Federação"_s},
         true},
    };
    return f;
}

std::vector<DbParam> Casos()
{
    // Each case appears once per engine, so a new row in Falhas() is tested on both with no other
    // change.
    std::vector<DbParam> c;
    for (const Falha &f : Falhas())
        for (Dialect::Engine e : {Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL})
            c.emplace_back(e, QString::fromLatin1(f.nome));
    return c;
}

const Falha &FalhaDe(const QString &nome)
{
    for (const Falha &f : Falhas())
        if (nome == QLatin1String(f.nome))
            return f;
    // Throwing makes a mistyped name fail its test instead of checking some other case.
    throw std::logic_error("caso desconhecido");
}

class SintegraFalhas : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        CarregarLinhas(db(), Raiz + u"/base.txt"_s);
        // The loader also receives the request, which is why the output path is set only
        // afterwards. SintegraDuasExecucoes uses the remaining fields just as they are left here.
        CarregarLinhas(db(), Raiz + u"/duas-empresas/linhas.txt"_s, &pedido);
        pedido.arquivo = saida.filePath(u"SINTEGRA03.txt"_s);
        writeFile(pedido.arquivo, Anterior);
    }

    QString logDe(const LogEmTexto &log) const
    {
        // The temporary directory differs from run to run, so its path becomes a fixed mark that
        // the table can quote.
        return QString::fromUtf8(log.texto()).replace(pedido.arquivo, u"<saida>"_s);
    }

    sintegra::PedidoDoSintegra pedido;
    // Belongs to one test and is removed with it, so the planted file is the only one there when
    // the generator starts.
    QTemporaryDir saida;
    RelogioFixo relogio{QDateTime(QDate(2026, 4, 2), QTime(9, 30))};
};

TEST_P(SintegraFalhas, LogEArquivos)
{
    const Falha &f = FalhaDe(caso());
    // The changes go on top of the rows loaded by SetUp and must come before gerar, which reads
    // them.
    for (const QString &c : f.comandos)
        db().command(c);
    pedido.inicio = f.inicio;
    LogEmTexto log;
    sintegra::GeracaoDoSintegra geracao(db(), relogio, log);
    const sintegra::ResultadoDoSintegra r = geracao.gerar(pedido);
    const QString texto = logDe(log);
    const QStringList linhas = texto.split(u'\n');
    for (const QString &esperada : f.noLog) {
        // A line counts when it begins with the expected text, so the table may leave out the end
        // of a line but not its "ok:" or "erro:" prefix.
        bool achou = false;
        for (const QString &l : linhas)
            achou = achou || l.startsWith(esperada);
        EXPECT_TRUE(achou) << "falta no log: " << esperada.toStdString() << "\n" << texto.toStdString();
    }
    for (const QString &ausente : f.foraDoLog)
        EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(r.gravado, f.gravado);
    const QByteArray agora = readFile(pedido.arquivo);
    // Branches on the expected outcome, not on r.gravado, so a wrong flag in the result cannot
    // choose the gentler file check.
    if (f.gravado) {
        EXPECT_TRUE(agora.startsWith("10")) << agora.left(60).toStdString();
        const QList<QByteArray> registros = agora.split('\n');
        for (const auto &[tipo, inicio, esperado] : f.campos) {
            // Stays empty when no record has this type, and the comparison then fails. With
            // several of the same type, the last one is compared.
            QByteArray linha;
            for (const QByteArray &r : registros)
                if (r.startsWith(tipo))
                    linha = r;
            // Table positions count from 1 and mid() from 0: the fax field at 98 is read from
            // index 97 for 10 bytes. The '\r' left by the split is at the end of the record and
            // shifts nothing.
            EXPECT_EQ(linha.mid(inicio - 1, esperado.size()).toStdString(), esperado.toStdString())
                << "registro " << tipo.toStdString() << ": " << linha.toStdString();
        }
        writeArtifact(u"sintegra"_s, u"falha-%1-%2.txt"_s.arg(caso(), isPostgres() ? u"postgresql"_s : u"sqlite"_s),
                      agora);
    } else {
        EXPECT_EQ(agora, Anterior) << "o arquivo anterior foi perdido";
    }
    // Holds in both outcomes, since a new file takes the old one's name. Hidden files are counted
    // too, so a leftover with a leading dot is noticed.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "sobrou um arquivo temporário";
}

INSTANTIATE_TEST_SUITE_P(Casos, SintegraFalhas, ::testing::ValuesIn(Casos()), engineName);

// Two runs in a row with the same generator give the same counts and bytes:
// nothing of the first run is carried into the second.
class SintegraDuasExecucoes : public SintegraFalhas
{
};

TEST_P(SintegraDuasExecucoes, MesmasContagens)
{
    LogEmTexto log;
    sintegra::GeracaoDoSintegra geracao(db(), relogio, log);
    const sintegra::ResultadoDoSintegra primeira = geracao.gerar(pedido);
    // Bytes and log are copied before the second run, which writes to the same path and the same
    // log object.
    const QByteArray arquivo = readFile(pedido.arquivo);
    const QString logDaPrimeira = logDe(log);
    const sintegra::ResultadoDoSintegra segunda = geracao.gerar(pedido);
    // Fatal, because two runs that wrote nothing would also agree with each other.
    ASSERT_TRUE(primeira.gravado && segunda.gravado) << logDe(log).toStdString();
    EXPECT_EQ(std::tuple(primeira.total50, primeira.total54, primeira.total75, primeira.erros),
              std::tuple(segunda.total50, segunda.total54, segunda.total75, segunda.erros));
    // Equal counts alone would also pass if both runs were wrong in the same way, so the values
    // themselves are pinned.
    EXPECT_EQ(std::tuple(segunda.total50, segunda.total54, segunda.total75), std::tuple(1, 1, 1));
    EXPECT_EQ(readFile(pedido.arquivo), arquivo);
    // Holds only if the second run starts the log afresh instead of adding to it. Both runs find a
    // file already in place, the planted one and then the first run's, so they can report the same
    // lines.
    EXPECT_EQ(logDe(log), logDaPrimeira);
    // The closing record repeats the counts: 50, 54 and 75 with 00000001 each, then 99 with
    // 00000006, which is one record each of types 10, 11, 50, 54 and 75 plus this one.
    EXPECT_TRUE(arquivo.contains("\r\n9011222333000181041234567     "
                                 "5000000001540000000175000000019900000006"));
}

// Parameters given to SintegraFalhas are not inherited by a derived suite, so this one needs its
// own.
VX_DB_TEST_SUITE(SintegraDuasExecucoes);

} // namespace
