/*
 * Builds the NFS-e document of a stored service invoice in two stages. LerDadosDaMontagem gathers
 * the note, its items, the customer and the payment condition from the database; MontarNFSe then
 * fills a TNFSe from that data without touching the database. What differs between city systems
 * comes from a table of values looked up by provider, and the other public functions derive single
 * fields such as the taker's type, the special regime and the document code. Bad input, such as a
 * missing note or an incompatible regime, throws an Error, so no half-filled document is returned.
 */
#include "fiscal/nfse/emissao/MontagemDaNFSe.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/LocalidadesIbge.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"

#include <QRandomGenerator>
#include <QSqlQuery>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

using P = TnfseProvedor;

// The first row serves every system without one of its own.
const std::vector<ValoresDoSistema> &tabela()
{
    // Built once and kept for the whole run, so references to its rows stay valid. In the two
    // optional columns, {} means the line's own service code is used, while a text replaces it;
    // the QString() of proIPM is a value too and sends an empty text instead of the line's code.
    static const std::vector<ValoresDoSistema> t = {
        {P::proNenhum, u"85"_s, u"85"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, {}, false},
        {P::proBetha, u"NF"_s, u"NF"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, {}, false},
        {P::proISSDSF, u"NF"_s, u"NF"_s, u"99"_s, TnfseNaturezaOperacao::no1, u"452000200"_s, {}, false},
        {P::proSiat, u"NF"_s, u"NF"_s, u"99"_s, TnfseNaturezaOperacao::no1, u"452000200"_s, {}, false},
        {P::proEquiplano, u"1"_s, u"1"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, {}, false},
        {P::proNFSeBrasil, u"1"_s, u"1"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, {}, false},
        {P::proISSNet, u"1"_s, u"8"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, {}, false},
        {P::proSudoeste, u"E"_s, u"E"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, {}, false},
        {P::proThema, u"85"_s, u"85"_s, u"1"_s, TnfseNaturezaOperacao::no51, {}, {}, false},
        {P::proAgili, u"85"_s, u"85"_s, u"1"_s, TnfseNaturezaOperacao::no1, u"452000200"_s, {}, false},
        {P::proCenti, u"85"_s, u"85"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, u"0901"_s, false},
        {P::proIPM, u"85"_s, u"85"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, QString(), false},
        {P::proISSSalvador, u"85"_s, u"85"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, u"0901001"_s, false},
        {P::proISSSJP, u"85"_s, u"85"_s, u"1"_s, TnfseNaturezaOperacao::no1, {}, u"631940000"_s, false},
    };
    return t;
}

Decimal dec(Currency v) { return Decimal::fromCurrency(v); }

// Compares without regard to case or outer blanks, so " sp" finds SP; a state not in the list
// gives 0.
int cUFDe(const QString &uf)
{
    for (const LocalidadesIbge::Localidade &e : LocalidadesIbge::Estados())
        if (e.uf.compare(uf.trimmed(), Qt::CaseInsensitive) == 0)
            return e.codigo;
    return 0;
}

// Blank text and text that is not a whole number both give 0, which the callers treat as no city.
int inteiroOuZero(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The name of the city of IBGE code `ibge` in the table the program
// carries; empty for a code it does not hold.
QString nomeDoMunicipio(const QString &ibge)
{
    const int codigo = inteiroOuZero(ibge);
    if (codigo <= 0)
        return {};
    // Required by the call; only the city's name is returned from here.
    QString uf;
    return vx::dfe::ObterNomeMunicipioUF(codigo, uf, {});
}

// The service-list code of a line ("14.01"): the code the line took from
// its product's "Código do Serviço", else the product's own.
QString codigoDoServico(const LinhaDaNFSe &l)
{
    // A line code of "0" counts as not filled in. With "0" on the line and "14.01" on the product
    // the result is "14.01"; with "7.02" on the line the product's code is ignored.
    const QString daLinha = l.item.codserv.trimmed();
    return daLinha.isEmpty() || daLinha == u"0" ? l.cnae.trimmed() : daLinha;
}

} // namespace

// Takes the leading run of letters of the address and looks it up among the known spellings,
// giving the full type name. "Av. Brasil, 10" yields the word AV and so AVENIDA; "R das Flores"
// yields RUA.
QString TipoDoLogradouro(const QString &endereco)
{
    // The types a Brazilian address begins with, by the words and the
    // abbreviations people type for them.
    static const struct
    {
        const char *tipo;
        std::initializer_list<const char *> grafias;
    } tipos[] = {
        {"RUA", {"RUA", "R"}},
        {"AVENIDA", {"AVENIDA", "AV", "AVN", "AVE"}},
        {"TRAVESSA", {"TRAVESSA", "TV", "TRAV"}},
        {"ALAMEDA", {"ALAMEDA", "AL"}},
        {"PRACA", {"PRACA", "PC", "PCA"}},
        {"RODOVIA", {"RODOVIA", "ROD"}},
        {"ESTRADA", {"ESTRADA", "EST", "ESTR"}},
        {"LARGO", {"LARGO", "LGO", "LG"}},
        {"VIELA", {"VIELA"}},
        {"BECO", {"BECO"}},
        {"LADEIRA", {"LADEIRA", "LAD"}},
        {"VIA", {"VIA"}},
    };
    // The spellings below are upper case without accents, so the address is brought to that form
    // first: "Praça da Sé" becomes "PRACA DA SE" and matches PRACA.
    const QString texto = TextFold::foldAccents(endereco).trimmed().toUpper();
    qsizetype fim = 0;
    while (fim < texto.size() && texto[fim].isLetter())
        ++fim;
    // A word alone, or followed by a blank or by the point of an abbreviation.
    const QString palavra = texto.left(fim);
    // The separator keeps a word that ends in another sign from passing as a type: in "R2 Norte"
    // the letters stop at a digit, so R is not read as RUA.
    const bool separada = fim < texto.size() && (texto[fim] == u' ' || texto[fim] == u'.');
    if (!palavra.isEmpty() && separada)
        for (const auto &t : tipos)
            for (const char *g : t.grafias)
                if (palavra == QLatin1String(g))
                    return QString::fromLatin1(t.tipo);
    // An address that names no known type, such as "Quadra 5", is sent as RUA.
    return u"RUA"_s;
}

// The result refers to a row of the static table, so it may be kept but not changed. A provider
// without a row gets the proNenhum values, which is why that row has to stay first.
const ValoresDoSistema &ValoresDoSistemaNaEmissao(TnfseProvedor provedor)
{
    for (const ValoresDoSistema &v : tabela())
        if (v.Provedor == provedor)
            return v;
    return tabela().front();
}

// Decides by the count of digits, so punctuation does not matter: 11 is a person, 14 a company,
// and any other length is unidentified. A company belongs to the municipality only when its IBGE
// code is filled in and equals the issuer's; two blank codes do not count as the same city.
TTipoPessoa TipoDoTomador(const QString &cpfCnpj, const QString &ibgeDoTomador, const QString &ibgeDoEmitente)
{
    const QString d = TextFold::digitsOnly(cpfCnpj);
    if (d.size() == 11)
        return TTipoPessoa::tpPF;
    if (d.size() == 14)
        return !ibgeDoTomador.trimmed().isEmpty() && ibgeDoTomador.trimmed() == ibgeDoEmitente.trimmed()
                   ? TTipoPessoa::tpPJdoMunicipio
                   : TTipoPessoa::tpPJforaMunicipio;
    return TTipoPessoa::tpPFNaoIdentificada;
}

// Draws until the code has eight digits and differs from the note's own number. For note 12345678
// a draw of 12345678 is thrown away and another made. A supplied sorteio must at some point give
// an acceptable value, since the loop has no other end.
int CodigoDoDocumento(int numero, const std::function<int()> &sorteio)
{
    for (;;) {
        // The upper bound of bounded is exclusive, so the highest code drawn is 99999999.
        const int c = sorteio ? sorteio() : int(QRandomGenerator::system()->bounded(10000000, 100000000));
        if (c != numero && c >= 10000000 && c <= 99999999)
            return c;
    }
}

// Tests in a fixed order: no regime always passes; then the provider's own text for the regime
// decides if a function for it was given; only without one does the layout version count. Version
// 0 accepts any regime, and any other version accepts just the ones listed in the switch.
bool RegimeEspecialCompativel(TnfseRegimeEspecialTributacao regime,
                              const std::function<QString(TnfseRegimeEspecialTributacao)> &textoDoRegimeNoProvedor,
                              int versaoPadraoNacional)
{
    using R = TnfseRegimeEspecialTributacao;
    if (regime == R::retNenhum)
        return true;
    if (textoDoRegimeNoProvedor)
        return !textoDoRegimeNoProvedor(regime).trimmed().isEmpty();
    if (versaoPadraoNacional == 0)
        return true;
    switch (regime) {
    case R::retMicroempresaMunicipal:
    case R::retEstimativa:
    case R::retSociedadeProfissionais:
    case R::retCooperativa:
    case R::retOutros:
    case R::retISSQNAutonomos:
    case R::retNotarioRegistrador:
        return true;
    default:
        return false;
    }
}

// Translates the code in the company record into a regime and refuses one the configured system
// cannot carry. A blank code means no regime and is not an error.
TnfseRegimeEspecialTributacao
RegimeEspecialDaEmpresa(const QString &regEspTr,
                        const std::function<QString(TnfseRegimeEspecialTributacao)> &textoDoRegimeNoProvedor,
                        int versaoPadraoNacional)
{
    using R = TnfseRegimeEspecialTributacao;
    const QString codigo = regEspTr.trimmed();
    if (codigo.isEmpty())
        return R::retNenhum;
    // The position in this array is the code stored in the company record, so entries must not be
    // reordered or removed. Code "3" is retSociedadeProfissionais and "14" is retOutros; "15",
    // "-1" and "X" are refused below.
    static const R porCodigo[] = {R::retNenhum,
                                  R::retMicroempresaMunicipal,
                                  R::retEstimativa,
                                  R::retSociedadeProfissionais,
                                  R::retCooperativa,
                                  R::retMicroempresarioIndividual,
                                  R::retMicroempresarioEmpresaPP,
                                  R::retTribFaturamentoVariavel,
                                  R::retFixo,
                                  R::retIsencao,
                                  R::retImune,
                                  R::retExigibSuspensaJudicial,
                                  R::retExigibSuspensaAdm,
                                  R::retMicroEmpresario,
                                  R::retOutros};
    bool ok = false;
    const int n = codigo.toInt(&ok);
    if (!ok || n < 0 || n >= int(std::size(porCodigo)))
        throw Error(u"Regime especial de tributação \"%1\" inválido no cadastro da empresa."_s.arg(codigo));
    const R regime = porCodigo[n];
    // A code can be valid and still be refused here: "5" maps to retMicroempresarioIndividual,
    // which fails when there is no provider text function and versaoPadraoNacional is not 0.
    if (!RegimeEspecialCompativel(regime, textoDoRegimeNoProvedor, versaoPadraoNacional))
        throw Error(u"O regime especial \"%1\" do cadastro da empresa não é compatível com o provedor/layout da "
                    "NFS-e configurado."_s.arg(codigo));
    return regime;
}

// Reads all that the document needs from the database. It does not set provedor, producao, agora,
// the PIS and COFINS rates or the regime settings, which MontarNFSe also reads, so the caller
// fills them in between the two calls.
DadosDaMontagem LerDadosDaMontagem(Session &session, int cdemp, int numnf, const EmpresaDaNFSe &empresa)
{
    const auto nota = ProcurarNota(session, numnf, cdemp);
    if (!nota)
        throw Error(u"A nota fiscal de serviços %1 não foi encontrada."_s.arg(numnf));
    DadosDaMontagem d;
    // The note's number also serves as the batch number, so each note goes out as a batch of its
    // own number.
    d.numero = QString::number(numnf);
    d.lote = QString::number(numnf);
    d.nota = nota->cab;
    d.empresa = empresa;
    d.retemIss = nota->cab.retIss.trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
    for (const ItemDaNotaDeServico &i : nota->itens) {
        // The product is looked up under the item's own company, which may differ from the note's.
        // A missing product stops the assembly, as its service code and description are needed for
        // the line.
        QSqlQuery q = session.exec(u"SELECT CNAE, DEFAT FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s,
                                   {i.cditem, i.empitem});
        if (!q.next())
            throw Error(u"Cadastro do item %1 nao encontrado."_s.arg(i.cditem));
        d.linhas.push_back({i, q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    }
    // A customer company of 0 means none was recorded, and the note's company is used.
    d.tomador = LerClienteDaNota(session, nota->cab.cdcli, nota->empcli ? nota->empcli : cdemp);
    d.destIbge = d.tomador.ibge;
    // Only the place of service falls back to the company's city. destIbge stays blank when the
    // customer has no code, and the taker's type and the city of incidence then see that blank.
    d.cidadeDoServico = d.destIbge.isEmpty() ? empresa.ibge : d.destIbge;
    d.condicaoDePagamento =
        session.scalar(u"SELECT DEFPG FROM T_FPGTO WHERE CDFPG = ?"_s, {nota->cab.cdfpg}).toString().trimmed();
    // The database is asked only when the configuration brought no state registration, so a
    // configured one wins. The copy in d is changed, not the caller's empresa.
    if (d.empresa.inscEst.trimmed().isEmpty())
        d.empresa.inscEst = session.scalar(u"SELECT IEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toString().trimmed();
    return d;
}

// Fills the document in the order header, totals, lines, provider, taker and payment. The checks
// that can be made on the number and the service codes come first, before any field is filled.
TNFSe MontarNFSe(const DadosDaMontagem &dados)
{
    const ValoresDoSistema &sistema = ValoresDoSistemaNaEmissao(dados.provedor);
    bool numeroOk = false;
    // The parsed value goes to the RPS while d.Numero keeps the text as given: "007" gives an RPS
    // number of "7".
    const int numero = dados.numero.trimmed().toInt(&numeroOk);
    if (!numeroOk)
        throw Error(u"O número \"%1\" da nota fiscal de serviços não é um número inteiro."_s.arg(dados.numero));
    // One RPS names one service on most systems: lines of different codes
    // would go out under the last one's code.
    if (!dados.variosServicos.value_or(sistema.VariosServicos))
        for (const LinhaDaNFSe &l : dados.linhas)
            if (l.item.codserv.trimmed() != dados.linhas.front().item.codserv.trimmed())
                throw Error(u"O sistema da prefeitura aceita um só código de serviço por nota: os itens têm os "
                            "códigos %1 e %2. Emita uma nota para cada código de serviço."_s.arg(
                                dados.linhas.front().item.codserv.trimmed(), l.item.codserv.trimmed()));

    TNFSe d;
    const CabecalhoDaNotaDeServico &n = dados.nota;
    // retemIss drives this field as well as IssRetido and ResponsavelRetencao further down; the
    // three have to agree on who pays the ISS.
    d.SituacaoTrib = dados.retemIss ? TSituacaoTrib::tsTibutadaNoTomador : TSituacaoTrib::tsTributadaNoPrestador;
    d.Numero = dados.numero;
    d.cNFSe = CodigoDoDocumento(numero, dados.sorteio);
    d.SeriePrestacao = sistema.SeriePrestacao;
    d.NumeroLote = dados.lote;
    d.IdentificacaoRps.Numero = QString::number(numero);
    // Test and production may use different RPS series: proISSNet has "1" in one column and "8" in
    // the other.
    d.IdentificacaoRps.Serie = dados.producao ? sistema.SerieRpsProducao : sistema.SerieRpsHomologacao;
    d.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    // The moment as the shop's clock shows it, whatever the zone of the
    // machine that sends: the RPS date and the printed time are the shop's.
    const QDateTime agora = vx::dfe::FusoHorario::NaUF(dados.empresa.estado.trimmed(), dados.agora);
    // One reading of the clock feeds all three dates, and the due date below starts from it too,
    // so they cannot fall on different days.
    d.DataEmissao = d.Competencia = d.DataEmissaoRps = agora;
    d.NaturezaOperacao = sistema.Natureza;
    // Throws for an invalid or incompatible regime, which ends the assembly.
    d.RegimeEspecialTributacao = RegimeEspecialDaEmpresa(dados.empresa.regEspTr, dados.textoDoRegimeNoProvedor,
                                                         dados.versaoPadraoNacional);
    d.OptanteSimplesNacional = dados.empresa.regFisc.trimmed().compare(u"SN", Qt::CaseInsensitive) == 0
                                   ? TnfseSimNao::snSim
                                   : TnfseSimNao::snNao;
    d.IncentivadorCultural = TnfseSimNao::snNao;
    d.Producao = dados.producao ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    d.OutrasInformacoes = dados.condicaoDePagamento;

    TValores &v = d.Servico.Valores;
    // The amounts are the ones stored on the note, converted and not recalculated, so the document
    // agrees with the row.
    v.ValorServicos = dec(n.vlServ);
    v.ValorDeducoes = dec(n.deducoes);
    v.AliquotaPis = dec(dados.aliquotaPis);
    v.ValorPis = dec(n.pis);
    v.AliquotaCofins = dec(dados.aliquotaCofins);
    v.ValorCofins = dec(n.cof);
    v.ValorInss = dec(n.inss);
    v.ValorIr = dec(n.ir);
    v.ValorCsll = dec(n.csll);
    v.IssRetido = dados.retemIss ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
    v.ValorIssRetido = dec(n.issRet);
    v.RetencoesFederais = dec(n.retFed);
    v.OutrasRetencoes = dec(n.outRet);
    v.DescontoIncondicionado = dec(n.descInc);
    v.DescontoCondicionado = dec(n.descCond);
    v.BaseCalculo = dec(n.base);
    v.Aliquota = dec(n.aliqNfs);
    v.ValorIss = dec(n.vlrIss);
    v.ValorLiquidoNfse = dec(n.vlnf);
    // The one total worked out here: the service value less both discounts. With 1000.00, 50.00
    // and 20.00 it is 930.00. Deductions and retained taxes do not enter it.
    v.ValorTotalNotaFiscal = dec(n.vlServ - n.descInc - n.descCond);
    d.Servico.ResponsavelRetencao =
        dados.retemIss ? TnfseResponsavelRetencao::rtTomador : TnfseResponsavelRetencao::rtPrestador;

    // Each pass adds one entry to ItemServico but overwrites the fields of d.Servico itself, so
    // after the loop those hold the last line's values.
    for (const LinhaDaNFSe &l : dados.linhas) {
        const QString codserv = l.item.codserv.trimmed();
        // value_or takes the line's code only when the table row has no value; an empty text in
        // the row counts as a value and is sent.
        d.Servico.CodigoCnae = sistema.CodigoCnae.value_or(codserv);
        d.Servico.CodigoTributacaoMunicipio = sistema.CodigoTributacaoMunicipio.value_or(codserv);
        d.Servico.CodigoMunicipio = dados.cidadeDoServico.trimmed();
        d.Servico.UFPrestacao = dados.empresa.estado;
        d.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
        d.Servico.CodigoPais = 1058;
        // Uses the customer's code without the fallback of cidadeDoServico: a customer without one
        // gives 0 here and an empty name on the next line.
        d.Servico.MunicipioIncidencia = inteiroOuZero(dados.destIbge);
        d.Servico.xMunicipioIncidencia = nomeDoMunicipio(dados.destIbge);
        d.Servico.Discriminacao = l.defat;
        // The service-list code is the product's "Código do Serviço": the
        // systems write it (São Paulo's CodigoServico, ABRASF's
        // ItemListaServico) and the DANFSe prints it before the description.
        d.Servico.ItemListaServico = codigoDoServico(l);
        TItemServicoCollectionItem &e = d.Servico.ItemServico.New();
        e.Descricao = l.item.deitem;
        e.ItemListaServico = codigoDoServico(l);
        e.xItemListaServico = l.item.deitem;
        // These two carry the product's code even when the line has its own, unlike
        // ItemListaServico above.
        e.CodServ = e.CodLCServ = l.cnae;
        e.ValorDeducoes = dec(l.item.dedPerm);
        e.ValorISS = dec(l.item.vlrIss);
        e.Aliquota = dec(l.item.aliqIss);
        e.BaseCalculo = dec(l.item.baseCalculo);
        e.DescontoIncondicionado = dec(l.item.descInc);
        e.DescontoCondicionado = dec(l.item.descCon);
        e.Tributavel = TnfseSimNao::snNao;
        e.Quantidade = dec(l.item.qtde);
        e.ValorUnitario = dec(l.item.preco);
        // Multiplied from the converted quantity and price, so 3 at 33.50 gives 100.50 before any
        // discount or deduction.
        e.ValorTotal = e.Quantidade * e.ValorUnitario;
    }

    const EmpresaDaNFSe &emp = dados.empresa;
    TDadosPrestador &p = d.Prestador;
    p.IdentificacaoPrestador.CpfCnpj = TextFold::digitsOnly(emp.cnpj);
    p.IdentificacaoPrestador.InscricaoMunicipal = emp.inscMun;
    p.IdentificacaoPrestador.InscricaoEstadual = emp.inscEst.trimmed();
    p.RazaoSocial = emp.razao.trimmed();
    p.NomeFantasia = emp.fantasia.trimmed();
    // 0 when the company's state is blank or unknown.
    p.cUF = cUFDe(emp.estado);
    p.Endereco.Endereco = emp.endereco.trimmed();
    p.Endereco.Numero = emp.numero.trimmed();
    p.Endereco.Bairro = emp.bairro.trimmed();
    p.Endereco.CodigoMunicipio = emp.ibge;
    p.Endereco.xMunicipio = nomeDoMunicipio(emp.ibge);
    p.Endereco.UF = emp.estado.trimmed();
    p.Endereco.CodigoPais = 1058;
    p.Endereco.xPais = u"BRASIL"_s;
    p.Endereco.CEP = emp.cep;
    p.Contato.Telefone = emp.fone;
    p.Contato.Email = emp.email;

    const ClienteDaNota &c = dados.tomador;
    TDadosTomador &t = d.Tomador;
    // The type is judged from the digits alone, while the number itself is sent as stored, with
    // only the outer blanks removed.
    t.IdentificacaoTomador.Tipo = TipoDoTomador(c.cnpjCpf, dados.destIbge, emp.ibge);
    t.IdentificacaoTomador.CpfCnpj = c.cnpjCpf.trimmed();
    t.IdentificacaoTomador.InscricaoMunicipal = c.inscmun.trimmed();
    t.IdentificacaoTomador.InscricaoEstadual = c.inscRg.trimmed();
    t.RazaoSocial = c.decli.trimmed();
    // The type the address itself names: a fixed "RUA" would send "AVENIDA
    // BRASIL" as a street.
    t.Endereco.TipoLogradouro = TipoDoLogradouro(c.endcli);
    // The whole address goes here, with the type word still in front: "AV BRASIL" is sent as type
    // AVENIDA and address "AV BRASIL".
    t.Endereco.Endereco = c.endcli.trimmed();
    t.Endereco.Numero = c.numcli.trimmed();
    t.Endereco.Complemento = c.compcli.trimmed();
    t.Endereco.TipoBairro = u"BAIRRO"_s;
    t.Endereco.Bairro = c.baicli.trimmed();
    t.Endereco.CodigoMunicipio = dados.destIbge;
    // The city name in the customer's record wins; the IBGE table only fills a blank.
    t.Endereco.xMunicipio = c.cidcli.trimmed().isEmpty() ? nomeDoMunicipio(dados.destIbge) : c.cidcli.trimmed();
    t.Endereco.UF = c.estcli.trimmed();
    t.Endereco.CodigoPais = 1058;
    t.Endereco.CEP = c.cepcli.trimmed();
    t.Endereco.xPais = u"BRASIL"_s;
    t.Contato.Telefone = c.fonecli.trimmed();
    t.Contato.Email = c.emailcli.trimmed();
    t.AtualizaTomador = TnfseSimNao::snNao;
    t.TomadorExterior = TnfseSimNao::snNao;

    // This count drives both the number of entries and the division below, so the two stay in step
    // if it changes.
    d.CondicaoPagamento.QtdParcela = 1;
    d.CondicaoPagamento.Condicao = TnfseCondicaoPagamento::cpAVista;
    for (int i = 1; i <= d.CondicaoPagamento.QtdParcela; ++i) {
        TParcelasCollectionItem &parcela = d.CondicaoPagamento.Parcelas.New();
        parcela.Parcela = QString::number(i);
        // Parcel i falls due 30 × i days after the issue date: issued on 10 March, the first is
        // due on 9 April. An empty QTime gives midnight.
        parcela.DataVencimento = QDateTime(agora.date().addDays(30 * i), QTime());
        // The net value is split evenly; with one parcel it is the whole of ValorLiquidoNfse.
        parcela.Valor = v.ValorLiquidoNfse / Decimal::fromInt(d.CondicaoPagamento.QtdParcela);
    }
    return d;
}

} // namespace vx::nfse
