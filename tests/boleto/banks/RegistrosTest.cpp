// Records declared once as field tables: the loader's checks, one writer and
// one reader over the same table, and the bank table with its classes.
#include "tests/boleto/BoletoDeTeste.h"

#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::boleto;
using vx::test::MensagemDoErro;

namespace {

// Checks fixed-width records described as text tables, then the table of banks. A table's text
// goes through RecordLayout::parse to a layout that writes named values as one line and reads such
// a line back; a table may also start from a base and replace some of its fields before it is
// parsed. The bank tests look rows up by name or number, compare the constants of a bank, and
// switch a boleto between banks. The field table below serves both as the base for the joining
// cases and as the layout that is written and read; its widths add up to 40.
const char *const TabelaDeExemplo = "# pos\twidth\tfmt\tfill\tcut\tsource\n"
                                    "001-003\t3\tN\t\t\tbanco\n"
                                    "004-004\t1\tA\t\t\t=R\n"
                                    "005-012\t8\tD8\t\t\tdata\n"
                                    "013-022\t10\tV\t\t\tvalor\n"
                                    "023-030\t8\tA\tbrancos-esquerda\t\tcep\n"
                                    "031-035\t5\tN\t\tcorta\tconta\n"
                                    "036-040\t5\tA\t\t\tnome\n";

struct CasoTabela
{
    // Becomes part of the test's name, so it holds only letters, digits and underscores and must
    // not repeat within the suite.
    const char *nome;
    const char *texto;
    int comprimento;
    const char *erro; // a part of the message
};
class TabelaInvalida : public ::testing::TestWithParam<CasoTabela>
{
};

} // namespace

TEST_P(TabelaInvalida, ERecusadaAoCarregar)
{
    const CasoTabela &c = GetParam();
    // The layout itself is dropped, since only the error counts. A table that loads leaves the
    // message empty, and the check below then fails.
    const QString erro = MensagemDoErro([&] { RecordLayout::parse(QStringLiteral("teste"), QString::fromLatin1(c.texto), c.comprimento); });
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
}

// A field must start right after the one before it: after 001-003 the next begins at 4, so 5 (a
// gap) and 3 (an overlap) are both refused with the start that was found. In the width case the
// record length of 4 agrees with the width column, which leaves the range 001-003 as the part at
// odds. The constant AB has two characters for three columns.
INSTANTIATE_TEST_SUITE_P(
    Registros, TabelaInvalida,
    ::testing::Values(CasoTabela{"buraco_entre_campos", "001-003\t3\tN\t\t\ta\n005-006\t2\tN\t\t\tb\n", 6, "começa em 5"},
                      CasoTabela{"campos_sobrepostos", "001-003\t3\tN\t\t\ta\n003-004\t2\tN\t\t\tb\n", 4, "começa em 3"},
                      CasoTabela{"soma_menor_que_o_registro", "001-003\t3\tN\t\t\ta\n", 240, "somam 3"},
                      CasoTabela{"largura_que_nao_confere", "001-003\t4\tN\t\t\ta\n", 4, "não conferem"},
                      CasoTabela{"constante_de_outra_largura", "001-003\t3\tA\t\t\t=AB\n", 3, "largura do campo"},
                      CasoTabela{"formato_desconhecido", "001-003\t3\tX\t\t\ta\n", 3, "Formato de campo"}),
    [](const auto &info) { return std::string(info.param.nome); });

struct CasoSobreBase
{
    const char *nome;
    const char *texto; // over TabelaDeExemplo
    int comprimento;
    const char *linha; // written from the values below; empty: refused
    const char *erro;
};
class TabelaSobreBase : public ::testing::TestWithParam<CasoSobreBase>
{
};

// Joins the case's text to the base, parses the result and writes one line, all inside one guarded
// call. A refusal at any of the three steps lands in erro, and an empty linha in the case tells
// that a refusal is due.
TEST_P(TabelaSobreBase, TrocaSoOsCamposQueDeclara)
{
    const CasoSobreBase &c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    EXPECT_EQ(Layouts::baseDe(texto), u"exemplo");
    // One case alone has a field for chave; in the other written cases it is a value that no field
    // names, and writing must still succeed.
    const Valores v{{QStringLiteral("banco"), 1},
                    {QStringLiteral("data"), QDate(2025, 2, 21)},
                    {QStringLiteral("valor"), QVariant::fromValue(*Currency::parseInvariant(u"12.34"))},
                    {QStringLiteral("cep"), QStringLiteral("1310100")},
                    {QStringLiteral("conta"), QStringLiteral("12345")},
                    {QStringLiteral("nome"), QStringLiteral("ANA")},
                    {QStringLiteral("chave"), QStringLiteral("KEY")}};
    QString linha;
    const QString erro = MensagemDoErro([&] {
        const QString inteira = Layouts::sobreBase(QStringLiteral("membro"), texto, QString::fromLatin1(TabelaDeExemplo));
        linha = RecordLayout::parse(QStringLiteral("membro"), inteira, c.comprimento).escrever(v, QStringLiteral("do teste"));
    });
    if (*c.linha == 0) {
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
        return;
    }
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(linha.toStdString(), std::string(c.linha));
}

// A row replaces the base fields whose columns it covers completely. 005-022 takes the place of
// the date (5-12) and the amount (13-22) and, having no source, writes 18 zeros; 036-037 and
// 038-040 together replace the name, giving XY and ANA. Columns 041-043 lie past the base, so that
// record is 43 long. 004-006 is refused because it takes field 4 whole but only columns 5 and 6 of
// field 5-12.
INSTANTIATE_TEST_SUITE_P(
    Registros, TabelaSobreBase,
    ::testing::Values(
        CasoSobreBase{"sem_mudanca", "base\texemplo\n", 40, "001R210220250000001234 1310100" "12345ANA  ", ""},
        CasoSobreBase{"uma_constante_no_lugar_de_um_campo", "base\texemplo\n004-004\t1\tA\t\t\t=Z\n", 40,
                      "001Z210220250000001234 1310100" "12345ANA  ", ""},
        CasoSobreBase{"um_campo_cobre_varios", "base\texemplo\n# zeros over date and amount\n005-022\t18\tN\t\t\t\n", 40,
                      "001R000000000000000000 1310100" "12345ANA  ", ""},
        CasoSobreBase{"varios_cobrem_um", "base\texemplo\n036-037\t2\tA\t\t\t=XY\n038-040\t3\tA\t\t\tnome\n", 40,
                      "001R210220250000001234 1310100" "12345XYANA", ""},
        CasoSobreBase{"campo_alem_da_base", "base\texemplo\n041-043\t3\tA\t\t\tchave\n", 43,
                      "001R210220250000001234 1310100" "12345ANA  KEY", ""},
        CasoSobreBase{"cobre_so_parte", "base\texemplo\n004-006\t3\tA\t\t\t=ABC\n", 40, "", "só parte do campo 5-12"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Registros, UmEscritorEUmLeitorSobreAMesmaTabela)
{
    const RecordLayout t = RecordLayout::parse(QStringLiteral("exemplo"), QString::fromLatin1(TabelaDeExemplo), 40);
    const Valores v{{QStringLiteral("banco"), 1},
                    {QStringLiteral("data"), QDate(2025, 2, 21)},
                    {QStringLiteral("valor"), QVariant::fromValue(*Currency::parseInvariant(u"150.005"))},
                    {QStringLiteral("cep"), QStringLiteral("1310100")},
                    {QStringLiteral("conta"), QStringLiteral("1234567")},
                    {QStringLiteral("nome"), QStringLiteral("Loja Exemplo")}};
    const QString linha = t.escrever(v, QStringLiteral("do título 1"));
    // The half cent goes to the even cent; a name keeps its first letters; a cut field its first digits.
    EXPECT_EQ(linha, QStringLiteral("001R210220250000015000 131010012345Loja "));
    // The reader returns each field's text as it stands in the line: the date is not turned into a
    // QDate, and leading zeros and padding blanks are kept. A constant has no source name, so it
    // is found under "pos-" and its first column in three digits.
    const auto lido = t.ler(linha);
    EXPECT_EQ(lido.value(QStringLiteral("banco")), QStringLiteral("001"));
    EXPECT_EQ(lido.value(QStringLiteral("data")), QStringLiteral("21022025"));
    EXPECT_EQ(lido.value(QStringLiteral("valor")), QStringLiteral("0000015000"));
    EXPECT_EQ(lido.value(QStringLiteral("pos-004")), QStringLiteral("R"));
    EXPECT_EQ(lido.value(QStringLiteral("nome")), QStringLiteral("Loja "));
}

// A number too wide for its field stops the whole record instead of being cut; conta is cut only
// because its row says corta. The message must carry the field's source name and the description
// of the title that the caller passed.
TEST(Registros, NumeroQueNaoCabeParaOArquivoNomeandoTituloECampo)
{
    const RecordLayout t = RecordLayout::parse(QStringLiteral("exemplo"), QString::fromLatin1(TabelaDeExemplo), 40);
    // 1234 has four digits for three columns. The other values are null or zero, which their
    // fields accept, so the refusal is about banco.
    Valores v{{QStringLiteral("banco"), 1234},
              {QStringLiteral("data"), QDate()},
              {QStringLiteral("valor"), QVariant::fromValue(Currency())},
              {QStringLiteral("cep"), QString()},
              {QStringLiteral("conta"), QString()},
              {QStringLiteral("nome"), QString()}};
    const QString erro = MensagemDoErro([&] { t.escrever(v, QStringLiteral("do título de documento 55")); });
    EXPECT_TRUE(erro.contains(QStringLiteral("\"banco\""))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("documento 55"))) << erro.toStdString();
    // banco has to fit again, or the next refusal would be about it and not about valor.
    v.insert(QStringLiteral("banco"), 1);
    // In cents this is 10000000000, eleven digits for the ten of columns 13-22; the largest amount
    // that fits is 99999999.99.
    v.insert(QStringLiteral("valor"), QVariant::fromValue(*Currency::parseInvariant(u"100000000.00")));
    EXPECT_TRUE(MensagemDoErro([&] { t.escrever(v, QStringLiteral("do título 2")); }).contains(QStringLiteral("\"valor\"")));
    v.insert(QStringLiteral("valor"), QVariant::fromValue(Currency()));
    // mid counts from 0, so this picks columns 5-12, the date field.
    EXPECT_EQ(t.escrever(v, QStringLiteral("do título 2")).mid(4, 8), QStringLiteral("00000000")) << "no date writes zeros";
}

TEST(Registros, TodasAsTabelasDosBancosCarregam)
{
    setupBoletoBanks();
    for (const char *nome : {"default-240-header_arquivo", "default-240-header_lote", "default-240-trailer_lote",
                             "default-240-trailer_arquivo", "default-400-header", "default-400-trailer",
                             "default-400-mensagem", "bb-240-p", "bb-240-q", "bb-240-r", "bb-240-s",
                             "bb-400-detalhe1", "bb-400-detalhe7", "bb-400-multa", "bb-400-negativacao",
                             "bradesco-240-p", "bradesco-240-q", "bradesco-240-r", "bradesco-400-detalhe1",
                             "bradesco-400-avalista"}) {
        // Ends the test at a missing name, before the layout is asked for.
        ASSERT_TRUE(Layouts::existe(QString::fromLatin1(nome))) << nome;
        const RecordLayout &t = Layouts::obter(QString::fromLatin1(nome));
        // Columns count from 1, so the last field's end equals the record length only when no
        // column is left over.
        EXPECT_EQ(t.campos().last().fim(), t.comprimento()) << nome;
    }
}

TEST(Bancos, UmaLinhaPorTipoDeCobrancaNaOrdem)
{
    setupBoletoBanks();
    const auto &t = tabelaDeBancos();
    ASSERT_EQ(t.size(), 66);
    EXPECT_EQ(t[0].tipoCobranca, QStringLiteral("cobNenhum"));
    EXPECT_EQ(t[5].tipoCobranca, QStringLiteral("cobBradesco"));
    EXPECT_EQ(t[45].tipoCobranca, QStringLiteral("cobPenseBankAPI"));
    EXPECT_EQ(t[65].tipoCobranca, QStringLiteral("cobBancoAsaas"));
    // A type's ordinal is its row index, so an ordinal can index the table directly, as a later
    // test does with at(). A row inserted in the middle would renumber the types after it.
    for (int i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].ordinal, i);
    EXPECT_EQ(tipoCobrancaPorNome(QStringLiteral("cobBancoDoBrasilWS")), 37);
    EXPECT_EQ(tipoCobrancaPorNome(QStringLiteral("cobInexistente")), -1);
    // Several types carry bank number 1, the Pense Bank row at 45 among them, and the search by
    // number answers 1. An unknown name or number gives -1, which is no valid index.
    EXPECT_EQ(tipoCobrancaPorNumero(1), 1);
    EXPECT_EQ(tipoCobrancaPorNumero(237), 5);
    EXPECT_EQ(tipoCobrancaPorNumero(341), 6);
    EXPECT_EQ(tipoCobrancaPorNumero(999), -1);
}

namespace {
struct CasoPerfil
{
    const char *tipo;
    const char *nome;
    // The digit is a plain number and can be 10, as for Sicredi. A width can be 0, as for the
    // wallet of cobNenhum or the own number of Banco do Brasil.
    int numero, digito, nossoNumero, agencia, conta, carteira;
    // The accepted codes in their order, joined without a separator: the codes 1, 2 and 3 read
    // "123".
    const char *mora;
};
class Perfil : public ::testing::TestWithParam<CasoPerfil>
{
};
} // namespace

TEST_P(Perfil, ConstantesDoBancoVemDaTabela)
{
    const CasoPerfil &c = GetParam();
    auto run = vx::test::runVazio(QString::fromLatin1(c.tipo));
    const PerfilDoBanco &p = run.boleto->banco().perfil();
    EXPECT_EQ(p.Nome, QString::fromUtf8(c.nome));
    EXPECT_EQ(p.Numero, c.numero);
    EXPECT_EQ(p.Digito, c.digito);
    EXPECT_EQ(p.TamanhoMaximoNossoNum, c.nossoNumero);
    EXPECT_EQ(p.TamanhoAgencia, c.agencia);
    EXPECT_EQ(p.TamanhoConta, c.conta);
    EXPECT_EQ(p.TamanhoCarteira, c.carteira);
    EXPECT_EQ(p.CodigosMoraAceitos.join(QString()), QString::fromLatin1(c.mora));
}

// Types that share a bank number still have constants of their own: three of these carry number 1,
// but Pense Bank accepts "0123" where the two of Banco do Brasil accept "123".
INSTANTIATE_TEST_SUITE_P(Bancos, Perfil,
                         ::testing::Values(CasoPerfil{"cobNenhum", "Não definido", 0, 0, 10, 4, 10, 0, "12"},
                                           CasoPerfil{"cobBancoDoBrasil", "Banco do Brasil", 1, 9, 0, 4, 12, 2, "123"},
                                           CasoPerfil{"cobBancoDoBrasilAPI", "Banco do Brasil", 1, 9, 0, 4, 12, 2, "123"},
                                           CasoPerfil{"cobPenseBankAPI", "Pense Bank", 1, 9, 0, 4, 12, 2, "0123"},
                                           CasoPerfil{"cobBradesco", "BRADESCO", 237, 2, 11, 4, 7, 2, "123"},
                                           CasoPerfil{"cobItau", "BANCO ITAU SA", 341, 7, 8, 4, 5, 3, "123590"},
                                           CasoPerfil{"cobSantander", "BANCO SANTANDER", 33, 7, 12, 4, 11, 3, "123456"},
                                           CasoPerfil{"cobCaixaEconomica", "Caixa Economica Federal", 104, 0, 15, 5, 10, 2, "123"},
                                           CasoPerfil{"cobBancoDaAmazonia", "Banco da Amazônia", 3, 5, 16, 3, 7, 3, "123"},
                                           CasoPerfil{"cobBancoSafra", "Banco Safra", 422, 7, 9, 5, 8, 1, "12"},
                                           CasoPerfil{"cobSicred", "Sicredi", 748, 10, 5, 4, 5, 1, "AB0123"},
                                           CasoPerfil{"cobBancoob", "SICOOB", 756, 0, 9, 4, 12, 1, "0123"},
                                           CasoPerfil{"cobBancoSicoob", "SICOOB", 756, 0, 9, 4, 12, 1, "0123"},
                                           CasoPerfil{"cobBancoInter", "INTER", 77, 9, 11, 4, 9, 3, "012"},
                                           CasoPerfil{"cobBancoC6", "C6BANK", 336, 0, 10, 4, 11, 2, "01"}),
                         [](const auto &info) { return std::string(info.param.tipo); });

namespace {

// The installed catalogue with one row whose class of rules this system
// lacks (every type has its class today): the rest as installed.
class CatalogoComUmTipoSemRegras final : public CatalogoDeBancos
{
public:
    // m_real is set in the initialiser list, before the body installs this object. In the other
    // order it would point to this object, and perfil and criar would call themselves without end.
    explicit CatalogoComUmTipoSemRegras(const PerfilDoBanco &semRegras)
        : m_real(catalogoDeBancos())
        , m_semRegras(semRegras)
    {
        instalarCatalogoDeBancos(this);
    }
    // Puts the earlier catalogue back when the scope ends, also after an exception, so later tests
    // don't reach a destroyed object.
    ~CatalogoComUmTipoSemRegras() override { instalarCatalogoDeBancos(m_real); }
    // A copy's destructor would put the earlier catalogue back while the first object was still in
    // use.
    CatalogoComUmTipoSemRegras(const CatalogoComUmTipoSemRegras &) = delete;
    CatalogoComUmTipoSemRegras &operator=(const CatalogoComUmTipoSemRegras &) = delete;

    // Answers for the changed row from this object's own copy and passes other ordinals on. The
    // pointer to that row is good only while this object lives.
    const PerfilDoBanco *perfil(int tipo) const override
    {
        return tipo == m_semRegras.ordinal ? &m_semRegras : m_real->perfil(tipo);
    }
    // Refuses nothing itself: the profile goes on as received to the earlier catalogue.
    std::unique_ptr<BankRules> criar(const PerfilDoBanco &p, const Boleto &boleto) const override
    {
        return m_real->criar(p, boleto);
    }

private:
    // Not owned; it must outlive this object, which calls it and reinstalls it at the end.
    const CatalogoDeBancos *m_real;
    PerfilDoBanco m_semRegras;
};

} // namespace

// A refused change must leave the boleto as it was. It starts on Bradesco, the change throws, and
// number and name still read as Bradesco's, so the old rules may be let go only once the new ones
// exist.
TEST(Bancos, TipoSemAsRegrasNoSistemaERecusadoEOBancoAnteriorFica)
{
    auto run = vx::test::runVazio(QStringLiteral("cobBradesco"));
    // A copy of the row, so the class name set below stays out of the shared table.
    PerfilDoBanco semRegras = tabelaDeBancos().at(tipoCobrancaPorNome(QStringLiteral("cobBancoFibra")));
    semRegras.classe = QStringLiteral("TVIVoBancoAindaSemRegras");
    // Declared after run and so destroyed before it: the earlier catalogue is back by the time the
    // boleto goes.
    const CatalogoComUmTipoSemRegras catalogo(semRegras);
    const QString erro = MensagemDoErro([&] { run.boleto->setTipoCobranca(semRegras.ordinal); });
    EXPECT_TRUE(erro.contains(semRegras.Nome)) << erro.toStdString();
    EXPECT_TRUE(erro.contains(semRegras.tipoCobranca)) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("banco 224"))) << erro.toStdString();
    EXPECT_EQ(run.boleto->banco().Numero(), 237);
    EXPECT_EQ(run.boleto->banco().Nome(), QStringLiteral("BRADESCO"));
    EXPECT_TRUE(classeDisponivel(tipoCobrancaPorNome(QStringLiteral("cobPenseBankAPI"))));
    // An ordinal the table lacks gives the rules of no bank.
    run.boleto->setTipoCobranca(99);
    EXPECT_EQ(run.boleto->banco().Nome(), QStringLiteral("Não definido"));
}

// Every collection type of the table has its class of rules here.
TEST(Bancos, TodoTipoDaTabelaTemSuasRegras)
{
    for (const PerfilDoBanco &p : tabelaDeBancos())
        EXPECT_TRUE(classeDisponivel(p.ordinal)) << p.tipoCobranca.toStdString();
}

TEST(Bancos, TrocarDeBancoRecriaAsConstantesEOLocalDePagamentoPadrao)
{
    auto run = vx::test::runVazio(QStringLiteral("cobNenhum"));
    QStringList avisos;
    run.boleto->OnQuandoAlterarBanco = [&](Boleto &b) { avisos.append(b.banco().Nome()); };
    // Changes the constant for the current bank only. The switch to Bradesco takes its constants
    // afresh, so 12 gives way to 11.
    run.boleto->banco().perfilAjustavel().TamanhoMaximoNossoNum = 12;
    EXPECT_EQ(run.boleto->LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Não definido"));
    run.boleto->setTipoCobranca(tipoCobrancaPorNome(QStringLiteral("cobBradesco")));
    EXPECT_EQ(run.boleto->banco().perfil().TamanhoMaximoNossoNum, 11);
    EXPECT_EQ(run.boleto->LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do BRADESCO"));
    // A text set by hand survives a change of bank, unlike the default, which follows the bank's
    // name. Its trailing blanks are gone when it is read back.
    run.boleto->setLocalPagamento(QStringLiteral("Em qualquer banco   "));
    run.boleto->setTipoCobranca(tipoCobrancaPorNome(QStringLiteral("cobBancoDoBrasil")));
    EXPECT_EQ(run.boleto->LocalPagamento(), QStringLiteral("Em qualquer banco"));
    const BankRules *antes = &run.boleto->banco();
    run.boleto->setTipoCobranca(tipoCobrancaPorNome(QStringLiteral("cobBancoDoBrasil")));
    EXPECT_EQ(&run.boleto->banco(), antes) << "the same type keeps the same bank object";
    // Two notices for three calls of setTipoCobranca: setting the type already in place sends
    // none. Each notice comes after the change, since the callback already reads the new bank's
    // name.
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("BRADESCO"), QStringLiteral("Banco do Brasil")}));
}
