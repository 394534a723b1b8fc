/*
 * Keeps the bank table, the registry that turns a class name of that table into a rules object,
 * and the lookups of a bank by name or number. setupBoletoBanks() reads the compiled-in texts:
 * first the bank table, then the movement codes that are written into its rows, then the record
 * tables, which are only registered and get read on first use. It installs the catalogue last. The
 * rows live in one static list where the ordinal of a row equals its index, which lets the
 * catalogue find a bank by position. Until setup has run, that list is empty and the lookups find
 * nothing.
 */
#include "boleto/banks/Bancos.h"

#include "boleto/banks/AbcBrasil.h"
#include "boleto/banks/Ailos.h"
#include "boleto/banks/Alfa.h"
#include "boleto/banks/Amazonia.h"
#include "boleto/banks/Athena.h"
#include "boleto/banks/BancoBrasil.h"
#include "boleto/banks/BancoBrasilSicoob.h"
#include "boleto/banks/Banestes.h"
#include "boleto/banks/Banrisul.h"
#include "boleto/banks/Brb.h"
#include "boleto/banks/Banese.h"
#include "boleto/banks/Mercantil.h"
#include "boleto/banks/Hsbc.h"
#include "boleto/banks/Nordeste.h"
#include "boleto/banks/Citibank.h"
#include "boleto/banks/CaixaSicob.h"
#include "boleto/banks/SemRemessa.h"
#include "boleto/banks/BicBanco.h"
#include "boleto/banks/BocomBBM.h"
#include "boleto/banks/Caixa.h"
#include "boleto/banks/Cresol.h"
#include "boleto/banks/Sulcredi.h"
#include "boleto/banks/Credisan.h"
#include "boleto/banks/Credisis.h"
#include "boleto/banks/BtgPactual.h"
#include "boleto/banks/UnicredES.h"
#include "boleto/banks/UnicredRS.h"
#include "boleto/banks/UnicredSC.h"
#include "boleto/banks/Bradesco.h"
#include "boleto/banks/BradescoSicoob.h"
#include "boleto/banks/C6.h"
#include "boleto/banks/Inter.h"
#include "boleto/banks/Itau.h"
#include "boleto/banks/MoneyPlus.h"
#include "boleto/banks/Rendimento.h"
#include "boleto/banks/Safra.h"
#include "boleto/banks/SafraBradesco.h"
#include "boleto/banks/Santander.h"
#include "boleto/banks/Sicoob.h"
#include "boleto/banks/Sicredi.h"
#include "boleto/banks/Sisprime.h"
#include "boleto/banks/Uniprime.h"
#include "boleto/banks/PenseBank.h"
#include "boleto/banks/Daycoval.h"
#include "boleto/banks/Pine.h"
#include "boleto/banks/Sofisa.h"
#include "boleto/banks/Bs2.h"
#include "boleto/banks/Original.h"
#include "boleto/banks/Pefisa.h"
#include "boleto/banks/Vortx.h"
#include "boleto/banks/Fibra.h"
#include "core/util/Error.h"

#include <QHash>
#include <QMap>

#include <functional>
#include <memory>

namespace vx::boleto {

namespace detail {
// The data files, compiled in: name without extension and text.
struct ArquivoDeDados
{
    // Both texts end in a zero byte. The name is read as Latin-1 and the content as UTF-8.
    const char *nome;
    const char *texto;
};
// The array is declared without a size, so its length has to come from the separate count.
extern const ArquivoDeDados kDadosDosBancos[];
extern const int kQuantidadeDeDadosDosBancos;
} // namespace detail

namespace {

using Fabrica = std::function<std::unique_ptr<BankRules>(const Boleto &, const PerfilDoBanco &)>;

// Classe must derive from BankRules and be constructible from a Boleto and a PerfilDoBanco, since
// the pointer made here is converted to one of the base class.
template<typename Classe>
Fabrica fabrica()
{
    return [](const Boleto &b, const PerfilDoBanco &p) { return std::make_unique<Classe>(b, p); };
}

// The one registry of bank classes, by the class names of the bank table.
const QMap<QString, Fabrica> &classes()
{
    // Built on the first call and constant afterwards. Several names may share one class, as the
    // members of Bradesco's model do, and then differ only by their row in the table. A name
    // entered twice would silently keep the later entry. A class named in the bank table but
    // absent here is refused when its rules are asked for, not when the table is read.
    static const QMap<QString, Fabrica> c{
        {QStringLiteral("TVIVoBancoBrasil"), fabrica<BancoBrasil>()},
        {QStringLiteral("TVIVoBancoPenseBank"), fabrica<PenseBank>()},
        {QStringLiteral("TVIVoBancoBradesco"), fabrica<Bradesco>()},
        {QStringLiteral("TVIVoBancoItau"), fabrica<Itau>()},
        {QStringLiteral("TVIVoBancoSantander"), fabrica<Santander>()},
        {QStringLiteral("TVIVoCaixaEconomica"), fabrica<Caixa>()},
        {QStringLiteral("TVIVoBancoAmazonia"), fabrica<Amazonia>()},
        {QStringLiteral("TVIVoBancoSicoob"), fabrica<Sicoob>()},
        {QStringLiteral("TVIVoBancoInter"), fabrica<Inter>()},
        {QStringLiteral("TVIVoBancoC6"), fabrica<C6>()},
        {QStringLiteral("TVIVoBancoSicredi"), fabrica<Sicredi>()},
        {QStringLiteral("TVIVoBancoSafra"), fabrica<Safra>()},
        {QStringLiteral("TVIVoBancoBanestes"), fabrica<Banestes>()},
        {QStringLiteral("TVIVoBanrisul"), fabrica<Banrisul>()},
        {QStringLiteral("TVIVoBancoBRB"), fabrica<Brb>()},
        {QStringLiteral("TVIVoBancoBanese"), fabrica<Banese>()},
        {QStringLiteral("TVIVoBancoMercantil"), fabrica<Mercantil>()},
        {QStringLiteral("TVIVoBancoHSBC"), fabrica<Hsbc>()},
        {QStringLiteral("TVIVoBancoNordeste"), fabrica<Nordeste>()},
        {QStringLiteral("TVIVoBancoCitiBank"), fabrica<Citibank>()},
        {QStringLiteral("TVIVoCaixaEconomicaSICOB"), fabrica<CaixaSicob>()},
        {QStringLiteral("TVIVoBancoCora"), fabrica<Cora>()},
        {QStringLiteral("TVIVoBancoAsaas"), fabrica<Asaas>()},
        // Members of Bradesco's model: its rules over their own rows and tables.
        {QStringLiteral("TVIVoBancoAthenaBradesco"), fabrica<Athena>()},
        {QStringLiteral("TVIVoBancoQITechSCD"), fabrica<Bradesco>()},
        {QStringLiteral("TVIVoBancoUY3"), fabrica<Bradesco>()},
        {QStringLiteral("TVIVoBancoBocomBBM"), fabrica<BocomBBM>()},
        {QStringLiteral("TVIVoBancoUniprime"), fabrica<Uniprime>()},
        {QStringLiteral("TVIVoBancoSisprime"), fabrica<Sisprime>()},
        {QStringLiteral("TVIVoBancoAlfa"), fabrica<Alfa>()},
        {QStringLiteral("TVIVoBancoRendimento"), fabrica<Rendimento>()},
        {QStringLiteral("TVIVoBancoCresolSCRS"), fabrica<CresolSCRS>()},
        {QStringLiteral("TVIVoBancoCresol"), fabrica<Cresol>()},
        {QStringLiteral("TVIVoBancoBradescoSICOOB"), fabrica<BradescoSicoob>()},
        {QStringLiteral("TVIVoBancoSafraBradesco"), fabrica<SafraBradesco>()},
        {QStringLiteral("TVIVoBancoBic"), fabrica<BicBanco>()},
        {QStringLiteral("TVIVoBancoBradescoMoneyPlus"), fabrica<MoneyPlus>()},
        {QStringLiteral("TVIVoBancoSulcredi"), fabrica<Sulcredi>()},
        {QStringLiteral("TVIVoBancoCredisan"), fabrica<Credisan>()},
        {QStringLiteral("TVIVoBancoCredisis"), fabrica<Credisis>()},
        {QStringLiteral("TVIVoBancoABCBrasil"), fabrica<AbcBrasil>()},
        {QStringLiteral("TVIVoBancoBrasilSICOOB"), fabrica<BancoBrasilSicoob>()},
        {QStringLiteral("TVIVoBancoAilos"), fabrica<Ailos>()},
        {QStringLiteral("TVIVoBancoBTGPactual"), fabrica<BtgPactual>()},
        {QStringLiteral("TVIVoBancoUnicredRS"), fabrica<UnicredRS>()},
        {QStringLiteral("TVIVoBancoUnicredES"), fabrica<UnicredES>()},
        {QStringLiteral("TVIVoBancoUnicredSC"), fabrica<UnicredSC>()},
        {QStringLiteral("TVIVoBancoDaycoval"), fabrica<Daycoval>()},
        {QStringLiteral("TVIVoBancoPine"), fabrica<Pine>()},
        {QStringLiteral("TVIVoBancoPineBradesco"), fabrica<PineBradesco>()},
        {QStringLiteral("TVIVoBancoSofisa"), fabrica<Sofisa>()},
        {QStringLiteral("TVIVoBancoSofisaSantander"), fabrica<SofisaSantander>()},
        {QStringLiteral("TVIVoBancoSofisaItau"), fabrica<SofisaItau>()},
        {QStringLiteral("TVIVoBancoBS2"), fabrica<Bs2>()},
        {QStringLiteral("TVIVoBancoOriginal"), fabrica<Original>()},
        {QStringLiteral("TVIVoBancoVotorantim"), fabrica<Votorantim>()},
        {QStringLiteral("TVIVoBancoPefisa"), fabrica<Pefisa>()},
        {QStringLiteral("TVIVoBancoVortx"), fabrica<Vortx>()},
        {QStringLiteral("TVIVoBancoFibra"), fabrica<Fibra>()},
        {QStringLiteral("TVIVoBancoIndustrialBrasil"), fabrica<IndustrialDoBrasil>()},
    };
    return c;
}

// The list is writable because setup fills it and then adds the movement codes to its rows. The
// catalogue hands out pointers to its elements, so it must not be replaced or resized once banks
// are in use.
QList<PerfilDoBanco> &tabela()
{
    static QList<PerfilDoBanco> t;
    return t;
}

// An empty cell means the default, so a row cannot ask for an empty list this way. The parts are
// not trimmed: "1, 2" gives "1" and " 2".
QStringList codigos(const QString &celula, const QStringList &padrao)
{
    return celula.isEmpty() ? padrao : celula.split(u',');
}

// Same rule as codigos() for an empty cell. A part that is not a number enters the list as 0.
QList<int> inteiros(const QString &celula, const QList<int> &padrao)
{
    if (celula.isEmpty())
        return padrao;
    QList<int> r;
    for (const QString &p : celula.split(u','))
        r.append(p.toInt());
    return r;
}

// Reads the tab-separated bank table into a new list. Any error throws before the caller assigns
// the result, so a bad table never replaces the current one in part.
QList<PerfilDoBanco> lerTabela(const QString &texto)
{
    QList<PerfilDoBanco> linhas;
    const QStringList todas = texto.split(u'\n', Qt::SkipEmptyParts);
    if (todas.isEmpty())
        throw Error(QStringLiteral("A tabela de bancos está vazia."));
    const QStringList cabecalho = todas.first().split(u'\t');
    for (int n = 1; n < todas.size(); ++n) {
        const QStringList c = todas[n].split(u'\t');
        auto campo = [&](const char *nome) {
            // Columns are found by name, so their order in the file is free. A column missing from
            // the header throws, while a row that ends early gives an empty cell, and with it the
            // default.
            const qsizetype i = cabecalho.indexOf(QLatin1String(nome));
            if (i < 0)
                throw Error(QStringLiteral("A tabela de bancos não tem a coluna %1.").arg(QLatin1String(nome)));
            return c.value(i).trimmed();
        };
        // An empty cell takes the default; text that is not a number gives 0, not the default.
        auto inteiro = [&](const char *nome, int padrao) {
            const QString v = campo(nome);
            return v.isEmpty() ? padrao : v.toInt();
        };
        PerfilDoBanco p;
        p.ordinal = inteiro("ordinal", -1);
        // The first row after the header must have ordinal 0, the next 1, and so on, because
        // Catalogo::perfil() uses the ordinal as an index. A row without one gets -1, which cannot
        // match.
        if (p.ordinal != n - 1)
            throw Error(QStringLiteral("A tabela de bancos está fora de ordem na linha %1.").arg(n + 1));
        p.tipoCobranca = campo("tipo");
        p.classe = campo("classe");
        // Passing the field as its own default keeps the value PerfilDoBanco starts with when the
        // cell is empty.
        p.Numero = inteiro("numero", p.Numero);
        p.Digito = inteiro("digito", p.Digito);
        if (!campo("nome").isEmpty())
            p.Nome = campo("nome");
        p.TamanhoMaximoNossoNum = inteiro("tam_nosso_numero", p.TamanhoMaximoNossoNum);
        p.TamanhoAgencia = inteiro("tam_agencia", p.TamanhoAgencia);
        p.TamanhoConta = inteiro("tam_conta", p.TamanhoConta);
        p.TamanhoCarteira = inteiro("tam_carteira", p.TamanhoCarteira);
        p.TamanhoNumeroDocumento = inteiro("tam_documento", p.TamanhoNumeroDocumento);
        p.CodigosMoraAceitos = codigos(campo("codigos_mora"), p.CodigosMoraAceitos);
        p.CodigosGeracaoAceitos = codigos(campo("codigos_geracao"), p.CodigosGeracaoAceitos);
        // A filled cell decides both flags: "240" alone turns 400 off, and "240,400" accepts both.
        // An empty cell leaves the defaults of the profile.
        const QString layouts = campo("layouts");
        // "nenhum": the bank takes no remittance file from this system.
        if (!layouts.isEmpty()) {
            p.aceita240 = layouts.split(u',').contains(QStringLiteral("240"));
            p.aceita400 = layouts.split(u',').contains(QStringLiteral("400"));
        }
        p.LayoutVersaoArquivo = inteiro("versao_arquivo", p.LayoutVersaoArquivo);
        p.LayoutVersaoLote = inteiro("versao_lote", p.LayoutVersaoLote);
        p.DensidadeGravacao = campo("densidade");
        p.CodParametroMovimento = campo("parametro_movimento");
        p.ModuloMultiplicadorInicial = inteiro("modulo_inicial", 0);
        p.ModuloMultiplicadorFinal = inteiro("modulo_final", 0);
        p.ModuloMultiplicadorAtual = inteiro("modulo_atual", 0);
        if (!campo("local_pagamento").isEmpty())
            p.LocalPagamento = campo("local_pagamento");
        p.registros = campo("registros");
        p.MensagemLeiauteRecusado = campo("leiaute_recusado");
        p.DigitosSequencialArquivoRemessa = inteiro("digitos_sequencia_arquivo", p.DigitosSequencialArquivoRemessa);
        p.NumeroCorrespondente = inteiro("correspondente", 0);
        p.NumeroNoArquivo = inteiro("numero_arquivo", -1);
        p.NomeNoArquivo = campo("nome_arquivo");
        p.headerComDataAtual = campo("header_data_atual") == u"S";
        // "agencia", "conta" or both: the check digits the bank does without.
        const QStringList opcionais = campo("digitos_opcionais").split(u',', Qt::SkipEmptyParts);
        // Checked word by word because a misspelt one would otherwise be ignored, leaving the
        // digit required without notice.
        for (const QString &d : opcionais)
            if (d != u"agencia" && d != u"conta")
                throw Error(QStringLiteral("O dígito opcional \"%1\" da linha %2 da tabela de bancos não é agencia nem conta.")
                                .arg(d)
                                .arg(n + 1));
        p.digitoDaAgenciaOpcional = opcionais.contains(QStringLiteral("agencia"));
        p.digitoDaContaOpcional = opcionais.contains(QStringLiteral("conta"));
        p.nossoNumeroComDigito = campo("nosso_numero_com_digito") == u"S";
        // The empty cell has an entry of its own, so a row that says nothing gets agency and
        // account instead of being refused.
        static const QHash<QString, CampoDoCedente> campos{
            {QString(), CampoDoCedente::AgenciaEConta},
            {QStringLiteral("agencia/conta"), CampoDoCedente::AgenciaBarraConta},
            {QStringLiteral("agencia/codigo"), CampoDoCedente::AgenciaBarraCodigo},
            {QStringLiteral("agenciadigito/codigo"), CampoDoCedente::AgenciaComDigitoECodigo},
            {QStringLiteral("agencia-digito/codigo"), CampoDoCedente::AgenciaECodigo},
            {QStringLiteral("agencia-digito/numero_da_conta-digito"), CampoDoCedente::AgenciaENumeroDaConta}};
        // Tested before the lookup because value() answers an unknown key with a default value
        // instead of an error.
        if (!campos.contains(campo("campo_cedente")))
            throw Error(QStringLiteral("O campo do cedente \"%1\" da linha %2 da tabela de bancos não é um dos conhecidos.")
                            .arg(campo("campo_cedente"))
                            .arg(n + 1));
        p.campoDoCedente = campos.value(campo("campo_cedente"));
        // "1:P" or "0:1,1:0": the digit of each remainder the bank replaces.
        for (const QString &par : campo("substituicoes").split(u',', Qt::SkipEmptyParts)) {
            // "0:1,1:0" stores "1" for remainder 0 and "0" for remainder 1. The part after the
            // colon must be a single character, so "1" and "1:10" are both refused.
            bool ok = false;
            const int resto = par.section(u':', 0, 0).toInt(&ok);
            if (!ok || par.section(u':', 1).size() != 1)
                throw Error(QStringLiteral("A substituição \"%1\" da linha %2 da tabela de bancos não é resto:dígito.")
                                .arg(par)
                                .arg(n + 1));
            p.SubstituicoesDoDigito.insert(resto, par.section(u':', 1));
        }
        // "modulo10", or "modulo10:116,117" naming the wallets whose base
        // has no agency.
        const QString regraDigito = cabecalho.contains(QStringLiteral("regra_digito")) ? campo("regra_digito") : QString();
        if (!regraDigito.isEmpty()) {
            if (regraDigito.section(u':', 0, 0) != u"modulo10")
                throw Error(QStringLiteral("A regra de dígito \"%1\" da linha %2 da tabela de bancos não é conhecida.")
                                .arg(regraDigito)
                                .arg(n + 1));
            p.digitoModulo10 = true;
            // "modulo10:116,117" gives a list of two wallets, and "modulo10" alone an empty list.
            p.carteirasSemAgenciaNoDigito = regraDigito.section(u':', 1).split(u',', Qt::SkipEmptyParts);
        }
        p.codigoDeBarrasProprio = campo("barras_proprio") == u"S";
        p.comprimentos400 = inteiros(campo("comprimentos_400"), p.comprimentos400);
        p.principalDoNumero = campo("principal") == u"S";
        p.chave = RegraDaChave::deCelula(campo("chave"));
        // Guidance items separated by "||", the lines of one item by "|".
        // Kept as written: a guidance line may end in blanks.
        const qsizetype colunaOrientacoes = cabecalho.indexOf(QStringLiteral("orientacoes"));
        // Read straight from the row because campo() would trim the blanks. Carriage returns are
        // removed by hand for the same reason. This column is optional too.
        const QString orientacoes = colunaOrientacoes < 0 ? QString() : QString(c.value(colunaOrientacoes)).remove(u'\r');
        // "a|b||c" gives two items: "a" and "b" on separate lines, then "c".
        for (const QString &item : orientacoes.split(QStringLiteral("||"), Qt::SkipEmptyParts))
            p.Orientacoes.append(item.split(u'|').join(QStringLiteral("\r\n")));
        p.outrosNumeros = inteiros(campo("outros_numeros"), {});
        linhas.append(p);
    }
    return linhas;
}

// The movement codes of the classes of rules (ocorrencias.tsv) into every
// row of the bank table that runs that class. A row naming an unknown class,
// layout or occurrence type, or a type given twice for one layout, is refused:
// a remittance must never carry a code nobody meant.
void lerCodigosDeRemessa(const QString &texto, QList<PerfilDoBanco> &perfis)
{
    // Occurrence names mapped back to their numbers, so that the names in the file are checked
    // against the types the program knows.
    QHash<QString, int> ocorrencias;
    for (int i = 0; i < QuantidadeDeOcorrenciasDeRemessa; ++i)
        ocorrencias.insert(nomeDaOcorrencia(TipoOcorrencia(i)), i);
    bool cabecalho = true;
    int n = 0;
    // Empty lines are kept in this split, unlike in the bank table, so n is the real line number
    // in the file, comments included.
    for (const QString &linha : texto.split(u'\n')) {
        ++n;
        if (linha.trimmed().isEmpty() || linha.startsWith(u'#'))
            continue;
        const QStringList c = linha.split(u'\t');
        if (cabecalho) {
            // The first line that is neither blank nor a comment must be exactly this header, in
            // this order, because the cells below are read by position.
            if (c != QStringList{QStringLiteral("classe"), QStringLiteral("layout"), QStringLiteral("ocorrencia"),
                                 QStringLiteral("codigo")})
                throw Error(QStringLiteral("A tabela de códigos de remessa não tem as colunas classe, layout, "
                                           "ocorrencia e codigo."));
            cabecalho = false;
            continue;
        }
        auto recusar = [&](const QString &motivo) {
            return Error(QStringLiteral("A tabela de códigos de remessa tem %1 na linha %2.").arg(motivo).arg(n));
        };
        if (c.size() != 4)
            throw recusar(QStringLiteral("um número de colunas errado"));
        const QString &layout = c[1];
        if (layout != u"240" && layout != u"400" && layout != u"*")
            throw recusar(QStringLiteral("o leiaute \"%1\" (use 240, 400 ou *)").arg(layout));
        const auto ocorrencia = ocorrencias.constFind(c[2]);
        if (ocorrencia == ocorrencias.constEnd())
            throw recusar(QStringLiteral("a ocorrência desconhecida \"%1\"").arg(c[2]));
        // The size is tested first, since front() and back() need a text that is not empty.
        if (c[3].size() != 2 || !c[3].front().isDigit() || !c[3].back().isDigit())
            throw recusar(QStringLiteral("o código \"%1\", que não tem dois dígitos").arg(c[3]));
        // Classes that take the same code (a bank's correspondents take its
        // codes) are listed in one cell, separated by commas.
        for (const QString &classe : c[0].split(u',')) {
            bool daClasse = false;
            // The search does not stop at the first match, as several banks may run the same class
            // and each of their rows needs the code.
            for (PerfilDoBanco &p : perfis) {
                if (p.classe != classe)
                    continue;
                daClasse = true;
                // "240" fills the first map, "400" the second and "*" both. The maps are held by
                // pointer so that the code lands in the profile and not in a copy.
                for (auto [vale, codigos] : {std::pair{layout != u"400", &p.codigosRemessa240},
                                              std::pair{layout != u"240", &p.codigosRemessa400}}) {
                    if (!vale)
                        continue;
                    // A "*" line counts for both layouts, so it is refused when the same class and
                    // occurrence already have a "240" line.
                    if (codigos->contains(*ocorrencia))
                        throw recusar(QStringLiteral("a ocorrência \"%1\" repetida").arg(c[2]));
                    codigos->insert(*ocorrencia, c[3]);
                }
            }
            // No row matched, so the code would go nowhere; most likely the class name is
            // misspelt.
            if (!daClasse)
                throw recusar(QStringLiteral("a classe \"%1\", que nenhum banco usa").arg(classe));
        }
    }
}

// Holds no data of its own: it answers from the shared table and the class registry.
class Catalogo final : public CatalogoDeBancos
{
public:
    // Returns a pointer into the table, not a copy, or null for a number outside it. The -1 that
    // the lookups by name and number give for an unknown bank therefore ends in null here.
    const PerfilDoBanco *perfil(int tipoCobranca) const override
    {
        const QList<PerfilDoBanco> &t = tabela();
        return tipoCobranca >= 0 && tipoCobranca < t.size() ? &t[tipoCobranca] : nullptr;
    }

    std::unique_ptr<BankRules> criar(const PerfilDoBanco &perfil, const Boleto &boleto) const override
    {
        // A row with no class runs on the default rules, driven by the values of its profile
        // alone.
        if (perfil.classe.isEmpty())
            return std::make_unique<BankRules>(boleto, perfil);
        const auto it = classes().constFind(perfil.classe);
        // The bank may stand in the table before its class is registered. It can be listed then,
        // but asking for its rules throws.
        if (it == classes().constEnd())
            throw Error(QStringLiteral("As regras de boleto de %1 (%2, banco %3) ainda não estão neste sistema; "
                                       "escolha outro tipo de cobrança para a conta.")
                            .arg(perfil.Nome, perfil.tipoCobranca)
                            .arg(perfil.Numero, 3, 10, QLatin1Char('0')));
        return it.value()(boleto, perfil);
    }
};

// The end of a record table's last field: a bank may declare a record
// longer than its layout's (a detail past position 400), and the table then
// ends at one of the lengths its row allows.
int comprimentoDaTabela(const QString &nome, const QString &texto)
{
    // The table's name carries the record prefix and the layout, separated by dashes, and both
    // decide which rows of the bank table are consulted below.
    const QString prefixo = nome.section(u'-', 0, 0);
    const bool c240 = nome.section(u'-', 1, 1) == u"240";
    int fim = 0;
    for (const QString &linha : texto.split(u'\n')) {
        if (linha.trimmed().isEmpty() || linha.startsWith(u'#'))
            continue;
        // The first cell holds the positions of the field, and the part after the last dash is its
        // end: "395-400" gives 400. Each line overwrites the one before, so the last field
        // decides, which needs the fields listed in order.
        fim = linha.section(u'\t', 0, 0).section(u'-', -1).toInt();
    }
    // The length counts only if a bank that uses this prefix allows it for this layout. The bank
    // table must be loaded by then.
    for (const PerfilDoBanco &p : tabela())
        if (p.registros.split(u',').contains(prefixo) && (c240 ? p.comprimentos240 : p.comprimentos400).contains(fim))
            return fim;
    return 0; // the layout's own length
}

// A table declared over a base, with the base's own base resolved first.
QString tabelaInteira(const QString &nome, const QMap<QString, QString> &textos, int profundidade = 0)
{
    const QString texto = textos.value(nome);
    const QString base = Layouts::baseDe(texto);
    if (base.isEmpty())
        return texto;
    // The depth limit stops tables that name each other as base, which would recurse without end.
    // Such a loop gets the same message as a base that does not exist.
    if (!textos.contains(base) || profundidade > 8)
        throw Error(QStringLiteral("A tabela de registro %1 parte de %2, que não existe.").arg(nome, base));
    return Layouts::sobreBase(nome, texto, tabelaInteira(base, textos, profundidade + 1));
}

} // namespace

// Meant to run before any bank is looked up; once it has succeeded, further calls return at once.
void setupBoletoBanks()
{
    static bool feito = false;
    if (feito)
        return;
    // The bank table gets a pass of its own because the order of the data files is not relied on:
    // the movement codes need the rows to exist already.
    for (int i = 0; i < detail::kQuantidadeDeDadosDosBancos; ++i)
        if (QLatin1String(detail::kDadosDosBancos[i].nome) == u"banks")
            tabela() = lerTabela(QString::fromUtf8(detail::kDadosDosBancos[i].texto));
    // Shared ownership, because the loaders registered below run after this function has returned
    // and all read the same map.
    auto textos = std::make_shared<QMap<QString, QString>>();
    for (int i = 0; i < detail::kQuantidadeDeDadosDosBancos; ++i) {
        const QString nome = QString::fromLatin1(detail::kDadosDosBancos[i].nome);
        const QString texto = QString::fromUtf8(detail::kDadosDosBancos[i].texto);
        // Whatever is neither the movement codes nor the bank table is taken as a record table
        // under its own name.
        if (nome == u"ocorrencias")
            lerCodigosDeRemessa(texto, tabela());
        else if (nome != u"banks")
            textos->insert(nome, texto);
    }
    // The texts stay as they are, read by no one else once the loop ends;
    // each table is put over its base and read when first asked for.
    for (auto it = textos->cbegin(); it != textos->cend(); ++it) {
        const QString nome = it.key();
        Layouts::registrarAoUsar(nome, [nome, textos = std::shared_ptr<const QMap<QString, QString>>(textos)] {
            // Runs on first use, so a record table with a missing base is reported when it is
            // asked for and not during setup.
            const QString texto = tabelaInteira(nome, *textos);
            return std::pair(texto, comprimentoDaTabela(nome, texto));
        });
    }
    // Static because only its address is handed over, and that must stay valid after the return.
    static const Catalogo catalogo;
    instalarCatalogoDeBancos(&catalogo);
    // Set last: if a table throws, the flag stays false and the next call reads everything again
    // into a fresh list.
    feito = true;
}

// Gives the live list, not a copy, in the order of the ordinals.
const QList<PerfilDoBanco> &tabelaDeBancos()
{
    return tabela();
}

// The name must match exactly, capitals included. The -1 for an unknown one is outside the table,
// so classeDisponivel() answers false for it.
int tipoCobrancaPorNome(const QString &nome)
{
    for (const PerfilDoBanco &p : tabela())
        if (p.tipoCobranca == nome)
            return p.ordinal;
    return -1;
}

int tipoCobrancaPorNumero(int numeroFebraban)
{
    // Several rows may carry the same bank number, as when one bank collects through another, so
    // only a row marked as principal answers. It also answers for its other numbers, and if two
    // such rows match, the earlier wins.
    for (const PerfilDoBanco &p : tabela())
        if (p.principalDoNumero && (p.Numero == numeroFebraban || p.outrosNumeros.contains(numeroFebraban)))
            return p.ordinal;
    return -1;
}

bool classeDisponivel(int tipoCobranca)
{
    const QList<PerfilDoBanco> &t = tabela();
    if (tipoCobranca < 0 || tipoCobranca >= t.size())
        return false;
    // Same test as Catalogo::criar(), without the exception: an empty class counts as available
    // because the default rules serve it.
    return t[tipoCobranca].classe.isEmpty() || classes().contains(t[tipoCobranca].classe);
}

} // namespace vx::boleto
