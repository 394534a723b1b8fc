/*
 * Declares the general settings as one table and drives reading and saving from it. Ajustes()
 * builds the table on first use; Mostrado turns a T_CONFIG row into what a field shows, and
 * NovaConfiguracao takes the field values back into a new row by walking the same table. Gravar
 * then writes that row, so a save is NovaConfiguracao first and Gravar second. How a value is
 * converted depends on the setting's Campo and, for numbers, on the column's type in the table
 * definition. Bad values are raised while the new row is still only in memory, before the database
 * is touched.
 */
#include "core/shell/ConfiguracaoGeral.h"
#include "core/util/AmbienteFiscal.h"

#include "core/db/Session.h"
#include "core/shell/ColunasDoRegistro.h"
#include "core/util/Error.h"

namespace vx::shell {

using namespace Qt::StringLiterals;

namespace {

using Campo = AjusteGeral::Campo;
using P = AjusteGeral::Pagina;

// Builds a lookup without filter or first search text. campos and titulos are parallel lists, one
// title for each column in the same order.
PedidoDeConsulta consulta(QStringList campos, QStringList titulos, const char *tabela, const char *retorno)
{
    PedidoDeConsulta p;
    p.campos = std::move(campos);
    p.titulos = std::move(titulos);
    p.tabela = QString::fromLatin1(tabela);
    p.campoRetorno = QString::fromLatin1(retorno);
    return p;
}

// These lookups are copied into the settings by declarar(), so they must be built before it runs;
// the static inside Ajustes() delays that to the first call.
const PedidoDeConsulta Conta = consulta({u"decta"_s, u"codred"_s}, {u"Descrição"_s, u"Código"_s}, "t_placon", "codred");
// The returned column need not be among the shown ones: here only the description is listed, yet
// codred comes back.
const PedidoDeConsulta ContaDaFolha = consulta({u"decta"_s}, {u"Descrição"_s}, "t_placon", "codred");
const PedidoDeConsulta StatusDaOS = consulta({u"descStatus"_s}, {u"Descrição"_s}, "t_status", "autocod");

// Fills the parts common to the settings; the helpers below add the rest. Captions and group names
// hold accents and are read as UTF-8, while column names are plain ASCII, for which Latin-1 is
// enough.
AjusteGeral ajuste(P pagina, const char *grupo, const char *legenda, const char *coluna, Campo campo, int maximo = 0)
{
    AjusteGeral a;
    a.pagina = pagina;
    a.setting.group = QString::fromUtf8(grupo);
    a.setting.key = QString::fromLatin1(coluna);
    a.setting.label = QString::fromUtf8(legenda);
    a.setting.maximum = maximo;
    a.campo = campo;
    // The kind follows from the Campo, so a declaration can't give two that disagree. Valor,
    // Numerico, Lista, Ambiente and Carteira fall to Text here; except for Lista, NovaConfiguracao
    // converts those itself and does not ask setting.problem() about them.
    switch (campo) {
    case Campo::Marca: a.setting.kind = Setting::Kind::Flag; break;
    case Campo::Segredo: a.setting.kind = Setting::Kind::Secret; break;
    case Campo::Inteiro:
    case Campo::Consulta:
    case Campo::Pagamento:
    case Campo::Condicao: a.setting.kind = Setting::Kind::Number; break;
    default: a.setting.kind = Setting::Kind::Text;
    }
    return a;
}

// Takes the setting by value and returns it, as confirmando and emUnidade do, so that the helpers
// can be nested around one ajuste() call in a single expression.
AjusteGeral comConsulta(AjusteGeral a, PedidoDeConsulta p)
{
    a.consulta = std::move(p);
    return a;
}

AjusteGeral confirmando(AjusteGeral a)
{
    a.legendaConfirma = true;
    return a;
}

AjusteGeral emUnidade(AjusteGeral a, const char *unidade)
{
    a.unidade = QString::fromUtf8(unidade);
    return a;
}

// The order of the list matters beyond the layout: NovaConfiguracao checks the values in this
// order and stops at the first bad one, so that is the one the user is told about.
QList<AjusteGeral> declarar()
{
    QList<AjusteGeral> l;
    // Shorthand for the first page without a group box. It holds a reference to l, so it must not
    // outlive this function.
    const auto gerais = [&l](const char *legenda, const char *coluna, Campo campo, int maximo = 0) {
        l << ajuste(P::Gerais, "", legenda, coluna, campo, maximo);
    };
    gerais("Código de venda no dinheiro", "CODDIN", Campo::Pagamento);
    gerais("Código de venda no cheque", "CODCHE", Campo::Pagamento);
    gerais("Pagamento c/ saldo", "CODPGSALDO", Campo::Pagamento);
    gerais("Permuta / Devolução", "CODPGSCOM", Campo::Pagamento);
    gerais("Venda em cautela", "CODCAUTELA", Campo::Condicao);
    l << confirmando(comConsulta(ajuste(P::Gerais, "", "Código de Venda a Vista", "CODVENDAAVISTA", Campo::Consulta),
                                 consulta({u"defpg"_s, u"cdfpg"_s}, {u"Descrição"_s, u"Código"_s}, "t_fpgto", "cdfpg")));
    l << comConsulta(ajuste(P::Gerais, "", "Conta transf. cheque p/banco", "CONTCHECOMP", Campo::Consulta), Conta);
    l << comConsulta(ajuste(P::Gerais, "", "Abertura do caixa", "CTAABECXREC", Campo::Consulta), Conta);
    l << comConsulta(ajuste(P::Gerais, "", "Código do consumidor final", "CODCONS", Campo::Consulta),
                     consulta({u"decli"_s, u"cdcli"_s}, {u"Descrição"_s, u"Código"_s}, "t_cli", "cdcli"));
    // One lookup shared by the two salesperson settings that follow, each of which gets its own
    // copy.
    const PedidoDeConsulta vendedor =
        consulta({u"deven"_s, u"cdven"_s}, {u"Nome"_s, u"Código"_s}, "t_vende", "cdven");
    l << comConsulta(ajuste(P::Gerais, "", "Vendedor do Agrupamento", "VENDAGRUP", Campo::Consulta), vendedor);
    l << comConsulta(ajuste(P::Gerais, "", "Código do Vendedor PDV", "VENDPDV", Campo::Consulta), vendedor);
    l << confirmando(comConsulta(
        ajuste(P::Gerais, "", "Item do Agendamento", "ITEMDOAG", Campo::Consulta),
        consulta({u"deitem"_s, u"cditem"_s, u"ativosn"_s}, {u"Descrição"_s, u"Código"_s, u"Ativo"_s}, "t_itens", "cditem")));
    l << confirmando(comConsulta(ajuste(P::Gerais, "", "Forcedor Padrão", "CDFORPADRAO", Campo::Consulta),
                                 consulta({u"defor"_s, u"cdfor"_s}, {u"Descrição"_s, u"Código"_s}, "t_for", "cdfor")));
    gerais("Portador Carteira", "CODCARTEIRA", Campo::Carteira);
    gerais("Venda Máxima para consumidor final", "MAXVENDBALCAO", Campo::Valor);
    l << confirmando(ajuste(P::Gerais, "", "Desc. Máximo na Venda:", "LMTDESC", Campo::Valor));
    l << emUnidade(confirmando(ajuste(P::Gerais, "", "Percentual de Partilha do ICMS", "ICMSPART", Campo::Numerico)),
                   "%");
    gerais("Limite de dias para Baixar as Contas", "DIASBAIXARCONTAS", Campo::Numerico);
    l << emUnidade(confirmando(ajuste(P::Gerais, "", "Bloquear clientes em atraso em", "DIASPROT", Campo::Numerico)),
                   "dias.");
    l << emUnidade(ajuste(P::Gerais, "", "Validade do Orçamento em", "DIASVALORC", Campo::Numerico), "dias.");
    l << emUnidade(confirmando(ajuste(P::Gerais, "", "Refazer o Cadastro do Cliente com:", "RECADASTROEM",
                                      Campo::Inteiro)),
                   "dias de Inatividade");
    l << confirmando(ajuste(P::Gerais, "", "Quantidade Mínima para vendas no Atacado", "QTDEATAC", Campo::Numerico));
    l << emUnidade(confirmando(ajuste(P::Gerais, "", "Prazo Minimo para Entrega", "PRZMINENT", Campo::Numerico)),
                   "dias");
    {
        AjusteGeral a = confirmando(ajuste(P::Gerais, "", "Tipo de entrega padrão na tela de vendas", "ENTREGAPADRAO",
                                           Campo::Lista));
        // The chosen text is itself what goes to the column, so rewording an option also changes
        // what is stored, and rows saved earlier keep the old wording.
        a.opcoes = {u"IMEDIATA"_s, u"ENTREGAR"_s, u"VEM BUSCAR"_s};
        l << a;
    }
    gerais("Salvar Foto", "CAMINHOIMAGEFOTO", Campo::Texto, 100);
    gerais("Msg. P.V.:", "MENSFINALPED", Campo::Texto, 50);
    gerais("Msg. Bol.:", "MSGBOLETO", Campo::Texto, 60);
    gerais("Calcular o faturamento pelas notas emitidas", "FaturamentoPorNF", Campo::Marca);
    // Each pair is the caption, then the column. Both are plain strings, so the compiler won't
    // notice a swapped pair; the second must be a T_CONFIG column name.
    const char *const caixasGerais[][2] = {
        {"Mostrar tela de requisição na tela de vendas", "REQVENDASN"},
        {"Descartar separação na imp. expedição", "IMPSOMENTEREQ"},
        {"Efetiva ped na emissão da NF", "EFETIVAPEDNANF"},
        {"Validar Cadastro do Cliente", "VALCADCLI"},
        {"Pedir Senha em vendas sem saldo Local", "PEDSENGER"},
        {"Descrição do Fatur. na Venda", "ITEMCOMPLE_IV"},
        {"Monta Carga sem Nota Fiscal", "ROMSEMNF"},
        {"Assinar os recibos digitalmente  ", "ASSINATURADIGITAL"},
        {"Libera Venda Remota no Caixa", "LIBVENREM"},
        {"Cancelar títulos ao cancelar nota", "CANCELARNF"},
        {"Negar NFe com Valor diferente do Pedido", "BATVLNOTAPEDIDO"},
        {"Tabela de Preços por Forma de Pagamento", "TABPORFPG"},
        {"Imprimir Fatura Na Nota Fiscal", "IMPRIMIRFATURAEMNOTA"},
        {"Separação Pedido Obrigatório", "NFEPEDSEP"},
        {"Negar Baixa de Títulos de outra Empresa", "NEGABXTITUTRAEMP"},
        {"Imprime Deposito Remoto", "IMPDEPREM"},
        {"Altera Descrição do Item Composto", "ALTDESCITCOMP"},
        {"Mostra Tela de Avaliação do Atendimento", "MOSTRATELAAVALATD"},
        {"Pede Senha para Finalizar Troca", "SNHTROC"},
        {"Integração Direta com o Livro Caixa", "INTDIRLIVCX"},
        {"Ordenar Separação pelo Registro de Itens", "ORDSEPREG"},
        {"Troca Somente pelo Pedido de Vendas", "TROCPORPED"},
        {"Baixar Entrega Imediata Somente Local", "BXENTIMEDLOCAL"},
        {"Pede Senha para Vender na Promoção", "PEDESNHPROM"},
        {"Operação InterEstadual pelo UF do Cliente", "OPINTUFCLI"},
        {"Pede Senha P/ Entregas Vem Buscar ou Porto", "SNHVEMBUSC"},
        {"Mostra preço c/ desconto no Pedido Impresso", "MOSTRAPRCDESC"},
    };
    for (const auto &c : caixasGerais)
        gerais(c[0], c[1], Campo::Marca);

    const char *const contabil = "Integração Contábil";
    // "Contas Custas de Cartorio" appears twice, once for CTCUSTASREC and once for CTACUSTASPAG.
    // Captions are therefore no key: a setting must be found by its column.
    const char *const contasContabeis[][2] = {
        {"Conta Juros Recebidos", "CTAJUROSREC"}, {"Conta Multas Recebidas", "CTAMULTASREC"},
        {"Contas Custas de Cartorio", "CTCUSTASREC"}, {"Conta Juros Pagos", "CTAJUROSPAG"},
        {"Conta Multas Pagos", "CTAMULTASPAG"}, {"Contas Custas de Cartorio", "CTACUSTASPAG"},
        {"Conta Taxa de Emissão de Boleto", "CTATXEMISBOL"},
    };
    for (const auto &c : contasContabeis)
        l << comConsulta(ajuste(P::Contas, contabil, c[0], c[1], Campo::Consulta), Conta);
    const char *const status[][2] = {
        {"Código Status Aguardar Aprovação", "CDSTATUS"},
        {"Código Status Manutenção", "CDSTATUSMANUTENCAO"},
        {"Código Status Finalizado", "CDSTATUSFINALIZADO"},
    };
    for (const auto &c : status)
        l << comConsulta(ajuste(P::Contas, "Configura Status Para OS", c[0], c[1], Campo::Consulta), StatusDaOS);
    const char *const encargos = "Encargos Funcionários";
    // These take the payroll lookup, which shows the description alone, and share their group box
    // with the plain fields declared after the loop.
    const char *const folha[][2] = {
        {"Código Encargo Salário", "CDENCARGOSALARIO"}, {"Conta IRRF", "CDCONTAIRRF"},
        {"Conta Férias", "CDCONTAFERIAS"}, {"Conta 13 Salário", "CDCONTADECTERCSALARIO"}, {"Conta INSS", "CDCONTAINSS"},
    };
    for (const auto &c : folha)
        l << comConsulta(ajuste(P::Contas, encargos, c[0], c[1], Campo::Consulta), ContaDaFolha);
    l << ajuste(P::Contas, encargos, "1 Mês Pagamento 13 Salário", "PRIMEIROMESPAGDECTERCSALARIO", Campo::Inteiro);
    l << ajuste(P::Contas, encargos, "2 Mês Pagamento 13 Salário", "SEGUNDOMESPAGDECTERCSALARIO", Campo::Inteiro);
    l << ajuste(P::Contas, encargos, "Dia Útil Do Pagamento", "DIAPAGAMENTO", Campo::Inteiro);
    l << ajuste(P::Contas, encargos, "Teto da Contribuicao INSS", "TETOCONTRIBUICAOINSS", Campo::Valor);
    l << ajuste(P::Contas, encargos, "Dedução IRPF p/ Dependente", "DEDUCAOIRPFDEPENDENTE", Campo::Valor);
    const char *const outras[][2] = {
        {"CTa. Cancelamento de vendas", "CTACANCVEND"}, {"Conta de compras padrão", "CODREDCOMPRAPADRAO"},
        {"Estorno de Crédito", "CTAESTORNOCRED"}, {"Estorno de Débito", "CTAESTORNODEB"},
    };
    for (const auto &c : outras)
        l << comConsulta(ajuste(P::Contas, "Outras", c[0], c[1], Campo::Consulta), Conta);
    l << ajuste(P::Contas, "", "Email dos Proprietários:", "EMAILADM", Campo::Texto, 180);

    l << ajuste(P::Outras, "", "Mensagem Longa Padrão", "OBSLONGPAD", Campo::TextoLongo);
    l << ajuste(P::Outras, "Proxy", "Host", "PROXYHOST", Campo::Texto, 20);
    // Declared as text, but NovaConfiguracao stores the port as a number, under a branch of its
    // own that looks for this column name.
    l << ajuste(P::Outras, "Proxy", "Porta", "PROXYPORT", Campo::Texto, 10);
    l << ajuste(P::Outras, "Proxy", "Usuário", "PROXYUSER", Campo::Texto, 20);
    l << ajuste(P::Outras, "Proxy", "Senha", "PROXYSENHA", Campo::Segredo);
    // Both environments share one Campo; Mostrado tells them apart by the column name, because
    // only the service invoice's one depends on the other.
    l << ajuste(P::Outras, "", "Ambiente da Nota Fiscal Eletrônica", "MODONFE", Campo::Ambiente);
    l << ajuste(P::Outras, "", "Ambiente da NFS-e", "MODONFSV", Campo::Ambiente);
    {
        // The maximum of 4 is the length of both options, "3.10" and "4.00"; a longer option would
        // need a larger one.
        AjusteGeral a = ajuste(P::Outras, "", "Versão do Layout da NFe/NFCe:", "VERSAONFE", Campo::Lista, 4);
        a.opcoes = {u"3.10"_s, u"4.00"_s};
        l << a;
    }
    l << ajuste(P::Outras, "Dados FTP", "Usuário", "USERFTP", Campo::Texto, 15);
    l << ajuste(P::Outras, "Dados FTP", "Senha", "SENHAFTP", Campo::Segredo, 15);
    l << ajuste(P::Outras, " Gerar duplicata ", "No caixa", "GERADUPNOCAIXA", Campo::Marca);
    l << ajuste(P::Outras, " Gerar duplicata ", "Na emissão da nota", "GERADUPNAENFS", Campo::Marca);
    // Some of these names are in mixed case. Code that passes values to NovaConfiguracao must use
    // the same spelling, since its map is searched by exact text.
    const char *const caixasOutras[][2] = {
        {"Imprimir Observção do Item No Pedido ", "OBSITEMNAVENDA"},
        {"Recebimento Parcial no Caixa", "RECEBIMENTOPARCIALNOCAIXA"},
        {"Pedir senha para entregar a cliente sem cadastro", "NEGARENTREGARPARACLIENTEPADRAO"},
        {"Não Calcular PisCofins Em vendas  para Pessoa Juridica", "PISCOFPFSN"},
        {"Entrar no Estoque pelo Pedido de Compras", "EstoquePorPedCMP"},
        {"Permite Duplicar o Item na Venda", "PermiteDuplicarItem"},
        {"Pedir Cadastro de Redes Sociais", "CadRedSociais"},
    };
    for (const auto &c : caixasOutras)
        l << ajuste(P::Outras, "", c[0], c[1], Campo::Marca);
    return l;
}

// Not shown, and kept from the row as read when the screen opened.
const char *const CopiadasDaLinha[] = {
    "ABRIRFECHAMENTODAVENDANOCAIXA", "CODPGTROCA", "ULTCOBBRADESCO", "SERVERVPN", "SERVIDORFTP", "TELADEVENDAANTIGA",
    "SERVREST", "LOGINREST", "SENHAREST", "PORTAREST", "DTULTSINC", "PEDSENNEG",
};

// Looks a column up by name and returns a reference into the table definition. An unknown name
// raises here, because the negative index cast to size_t would otherwise become a huge position
// outside the list.
const orm::ColumnDef &colunaDe(const QString &nome)
{
    const orm::TableDef &def = TT_CONFIG::definition();
    const int i = def.indexOf(nome);
    if (i < 0)
        throw Error(u"A coluna %1 não existe na configuração."_s.arg(nome));
    return def.columns[size_t(i)];
}

// Asks the table definition and not the Campo, since a Numerico setting may sit on a currency
// column or on an integer one. Mostrado and NovaConfiguracao both use this test, so a value is
// read back by the rule it was shown by.
bool monetaria(const AjusteGeral &a)
{
    return colunaDe(a.coluna()).type == orm::ValueType::Currency;
}

// Some captions and typed texts carry blanks at the ends; they are trimmed so that the quotes in
// the message close tightly around the words.
QString semNumero(const AjusteGeral &a, const QString &texto)
{
    return u"O campo \"%1\" aceita somente números: \"%2\" não é um número.\nNada foi gravado."_s.arg(
        a.legenda().trimmed(), texto.trimmed());
}

} // namespace

// The list is built once, on the first call, and is constant from then on, so references and
// pointers into it stay valid until the program ends.
const QList<AjusteGeral> &ConfiguracaoGeral::Ajustes()
{
    static const QList<AjusteGeral> ajustes = declarar();
    return ajustes;
}

// Ignores case, unlike the search of typed values in NovaConfiguracao. An unknown column gives
// null, which the caller has to check.
const AjusteGeral *ConfiguracaoGeral::Ajuste(const QString &coluna)
{
    // The loop variable must stay a reference: its address is returned, and a copy would be gone
    // by then.
    for (const AjusteGeral &a : Ajustes())
        if (a.coluna().compare(coluna, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

// The position in this list is the numeric value of Pagina (0, 1, 2), so a new page has to be
// added at the same place in both.
const QStringList &ConfiguracaoGeral::PaginasDaTela()
{
    static const QStringList paginas{u"Gerais"_s, u"Contas"_s, u"Outras"_s};
    return paginas;
}

// The reverse of NovaConfiguracao: what is returned here must be readable there, or saving an
// unchanged screen would alter the row.
QVariant ConfiguracaoGeral::Mostrado(const AjusteGeral &a, const TT_CONFIG &linha)
{
    const QVariant v = linha.field(a.coluna());
    switch (a.campo) {
    case Campo::Marca:
        // Only an S ticks the box, whatever its case or surrounding blanks: " s " gives true,
        // while "N", a blank and a null give false.
        return v.toString().trimmed().toUpper() == u"S";
    case Campo::Ambiente: {
        // The environment the documents go to, read as the sends read it.
        if (a.coluna() == u"MODONFSV")
            return ModoNFSe(v.toString(), linha.MODONFE());
        // Returns one of exactly two letters, whatever text is stored, so that one button of the
        // radio pair always matches.
        return NFeEmProducao(v.toString()) ? u"P"_s : u"H"_s;
    }
    case Campo::Segredo:
        // An invalid QVariant, so the field has no stored password to display and an untouched one
        // can be told from a typed one.
        return {};
    case Campo::Valor:
        return Currency::fromVariant(v).toString(2);
    case Campo::Numerico:
        // A currency column shows two decimals. Otherwise the value goes through toInt, where a
        // null or a text that is no number gives 0.
        return monetaria(a) ? Currency::fromVariant(v).toString(2, false) : QString::number(v.toInt());
    case Campo::Inteiro:
    case Campo::Consulta:
    case Campo::Pagamento:
    case Campo::Condicao:
    case Campo::Carteira:
        // A null shows as "0". For Carteira this is the bare code without the bank's name, which
        // the save accepts as well: "12" has no hyphen and is read whole as 12.
        return QString::number(v.toInt());
    default:
        return v.toString();
    }
}

// Works on a copy of atual, so an error halfway through the list leaves the caller's two rows as
// they were. Nothing reaches the database until the result is given to Gravar.
TT_CONFIG ConfiguracaoGeral::NovaConfiguracao(const TT_CONFIG &atual, const TT_CONFIG &lida,
                                              const std::map<QString, QVariant> &valores)
{
    TT_CONFIG nova = atual;
    for (const AjusteGeral &a : Ajustes()) {
        // The key must match the declared spelling letter by letter: "FATURAMENTOPORNF" would not
        // be found for "FaturamentoPorNF", and the value would silently count as not typed.
        const auto it = valores.find(a.coluna());
        if (it == valores.end())
            continue; // not typed (an untouched secret): the value in force stays
        const QVariant &v = it->second;
        const QString texto = v.toString();
        const QString col = a.coluna();
        switch (a.campo) {
        case Campo::Marca:
            // The field must hand over a real bool. QVariant turns a text into true unless it is
            // empty, "0" or "false", so the text "N" would be stored as "S".
            nova.setField(col, v.toBool() ? u"S"_s : u"N"_s);
            break;
        case Campo::Ambiente:
            // Only H, in either case, selects homologation; any other text, an empty one included,
            // is stored as "P".
            nova.setField(col, texto.trimmed().toUpper() == u"H" ? u"H"_s : u"P"_s);
            break;
        case Campo::Carteira: {
            bool ok = false;
            // Takes the part before the first hyphen: "12-Banco" gives "12" and is stored as 12,
            // while "Banco" leaves ok false. Later hyphens inside the name do no harm.
            const int codigo = texto.section(u'-', 0, 0).trimmed().toInt(&ok);
            // Without a bank code before a hyphen the stored portfolio stays.
            if (ok)
                nova.setField(col, codigo);
            break;
        }
        case Campo::Valor:
        case Campo::Numerico:
        case Campo::Inteiro:
        case Campo::Consulta:
        case Campo::Pagamento:
        case Campo::Condicao:
            // From here the column's type decides, for the six kinds of numeric field alike: a
            // currency column accepts decimals, an integer one does not.
            if (monetaria(a)) {
                const QString t = texto.trimmed();
                // An empty box means zero and is not passed to the parser; parse returns no value
                // for a text it can't read, which becomes the error below.
                const std::optional<Currency> c = t.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parse(t);
                if (!c)
                    throw Error(semNumero(a, texto));
                nova.setField(col, QVariant::fromValue(*c));
            } else {
                const QString t = texto.trimmed();
                // ok starts as true for an empty box, which skips toInt and gives 0. "12" gives
                // 12, while "12a" and "1,5" leave ok false and raise.
                bool ok = t.isEmpty();
                const int n = ok ? 0 : t.toInt(&ok);
                if (!ok)
                    throw Error(semNumero(a, texto));
                // Since an empty box counts as 0, clearing the quotation's validity also stores 5.
                // Other columns keep their 0.
                nova.setField(col, col == u"DIASVALORC" && n == 0 ? 5 : n);
            }
            break;
        // A secret that is present in valores is stored even when empty, which clears the
        // password. To keep the old one, the caller must leave the column out of the map.
        case Campo::TextoLongo:
        case Campo::Segredo:
            nova.setField(col, texto.trimmed());
            break;
        default:
            // Comes before the general text check: the port ends in 0 where other text fields
            // would raise, so a bad port does not stop the save.
            if (col == u"PROXYPORT") {
                bool ok = false;
                const int porta = texto.trimmed().toInt(&ok);
                nova.setField(col, ok ? porta : 0);
            } else if (col == u"PROXYHOST" || col == u"PROXYUSER") {
                nova.setField(col, texto.trimmed());
            } else {
                // The remaining text and list settings are checked by the setting itself, which
                // returns an empty string when the value fits. They are stored exactly as typed,
                // blanks at the ends included.
                const QString problema = a.setting.problem(texto);
                if (!problema.isEmpty())
                    throw Error(problema);
                nova.setField(col, texto);
            }
        }
    }
    // Runs after the loop, on columns taken from lida and not from atual: where the two rows
    // differ, the value read when the screen opened goes into the result. A column added to the
    // screen should leave that list, or its typed value would be overwritten here.
    for (const char *c : CopiadasDaLinha)
        nova.setField(QString::fromLatin1(c), lida.field(QString::fromLatin1(c)));
    return nova;
}

// Builds the UPDATE from the table definition, so a column added to T_CONFIG is saved without a
// change here. The row is found by the AUTOCOD that config carries, which must be the one of an
// existing row.
void ConfiguracaoGeral::Gravar(Session &conexao, const TT_CONFIG &config)
{
    const orm::TableDef &def = TT_CONFIG::definition();
    ColunasDoRegistro c(def);
    // The same index addresses the column in the definition and the value in config, so both
    // follow the order of the definition.
    for (int i = 0; i < def.columnCount(); ++i) {
        const orm::ColumnDef &col = def.columns[size_t(i)];
        // The key only identifies the row, and generated or ignored columns are not for the
        // program to write. VERSAO_DB is left out so that saving settings can't put an older
        // schema version back.
        if (col.has(orm::ColumnFlag::Key) || col.has(orm::ColumnFlag::AutoInc) || col.has(orm::ColumnFlag::Ignore)
            || col.has(orm::ColumnFlag::Generated) || col.columnName().compare(u"VERSAO_DB", Qt::CaseInsensitive) == 0)
            continue;
        c.add(col.columnName(), config.field(i));
    }
    QVariantList valores = c.valores();
    // Added last because the values are bound by position and the "?" of the WHERE comes after
    // those of the SET.
    valores << config.AUTOCOD();
    Transaction t(conexao);
    const int n = conexao.command(u"UPDATE T_CONFIG SET %1 WHERE AUTOCOD = ?"_s.arg(c.atribuicoes()), valores);
    // An UPDATE that matches no row is no SQL error, so the count has to be checked. Raising here
    // leaves the block before commit, and the transaction ends without being confirmed.
    if (n != 1)
        throw Error(u"A linha das configurações (código %1) não existe no banco de dados; nada foi gravado."_s.arg(
            config.AUTOCOD()));
    t.commit();
}

} // namespace vx::shell
