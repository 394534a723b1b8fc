// The INI form of a service invoice, as the reader base reads it.
#include "core/util/LocalidadesIbge.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/CamposDoIni_p.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/LeituraDoIni_p.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <QFile>
#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

using detail::Leitura;
using detail::temSecao;

namespace {

QString comEscapesDesfeitos(QString texto)
{
    static const QRegularExpression escape(u"\\\\x([0-9A-Fa-f]{2})"_s);
    QString out;
    qsizetype de = 0;
    auto it = escape.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        out += texto.mid(de, m.capturedStart() - de);
        out += QChar(char16_t(m.captured(1).toUInt(nullptr, 16)));
        de = m.capturedEnd();
    }
    out += texto.mid(de);
    return out;
}

int codigoDaUF(const QString &sigla)
{
    for (const auto &e : LocalidadesIbge::Estados())
        if (e.uf.compare(sigla.trimmed(), Qt::CaseInsensitive) == 0)
            return e.codigo;
    return 0;
}


QString nomeNumerado(const QString &prefixo, int n, int largura)
{
    return prefixo + QString::number(n).rightJustified(largura, u'0');
}

bool fim(const Leitura &l, const QString &chave, bool vazioEncerra = true)
{
    if (!l.tem(chave))
        return true;
    const QString v = l.t(chave);
    return v == u"FIM"_s || (vazioEncerra && v.isEmpty());
}

// Each of `secoes` the form has, read from the field list the writer
// writes it by.
template <class F>
void lerSecoes(const vx::IniFile &ini, TNFSe &n, const F &secao, std::initializer_list<const detail::SecaoDoIni *> secoes)
{
    for (const detail::SecaoDoIni *s : secoes)
        if (temSecao(ini, s->nome))
            detail::LerSecao(*s, n, secao(s->nome));
}

// The sections of the national DPS the writer puts in the form; read back so
// that a note goes through its INI form whole.
template <class F> void lerSecoesNacionais(const vx::IniFile &ini, TNFSe &n, const F &secao)
{
    lerSecoes(ini, n, secao,
              {&detail::SecaoDoComercioExterior(), &detail::SecaoDaLocacao(), &detail::SecaoDoEvento(),
               &detail::SecaoDaRodoviaria(), &detail::SecaoDasInformacoesComplementares()});
}

template <class F> void lerDeducoesETributos(const vx::IniFile &ini, TNFSe &n, const F &secao)
{
    TValores &v = n.Servico.Valores;
    for (int k = 1; k <= 999; ++k) {
        const QString nome = nomeNumerado(u"DocumentosDeducoes"_s, k, 3);
        if (!temSecao(ini, nome))
            break;
        const Leitura l = secao(nome);
        TDocDeducaoCollectionItem &d = v.DocDeducao.New();
        d.chNFSe = l.t(u"chNFSe"_s);
        d.chNFe = l.t(u"chNFe"_s);
        d.nDoc = l.t(u"nDoc"_s);
        d.tpDedRed = l.c(StrTotpDedRed, u"tpDedRed"_s);
        d.xDescOutDed = l.t(u"xDescOutDed"_s);
        d.dtEmiDoc = l.dataI(u"dtEmiDoc"_s);
        d.vDedutivelRedutivel = l.n(u"vDedutivelRedutivel"_s);
        d.vDeducaoReducao = l.n(u"vDeducaoReducao"_s);
        d.NFSeMun.cMunNFSeMun = l.t(u"cMunNFSeMun"_s);
        d.NFSeMun.nNFSeMun = l.t(u"nNFSeMun"_s);
        d.NFSeMun.cVerifNFSeMun = l.t(u"cVerifNFSeMun"_s);
        d.NFNFS.nNFS = l.t(u"nNFS"_s);
        d.NFNFS.modNFS = l.t(u"modNFS"_s);
        d.NFNFS.serieNFS = l.t(u"serieNFS"_s);
        const QString nomeFornec = nomeNumerado(u"DocumentosDeducoesFornecedor"_s, k, 3);
        if (temSecao(ini, nomeFornec)) {
            const Leitura f = secao(nomeFornec);
            TInfoPessoa &p = d.fornec;
            p.Identificacao.CpfCnpj = f.t(u"CNPJCPF"_s);
            p.Identificacao.InscricaoMunicipal = f.t(u"InscricaoMunicipal"_s);
            p.Identificacao.Nif = f.t(u"NIF"_s);
            p.Identificacao.cNaoNIF = f.c(StrToNaoNIF, u"cNaoNIF"_s, u"0"_s);
            p.Identificacao.CAEPF = f.t(u"CAEEPF"_s);
            p.Endereco.Endereco = f.t(u"Logradouro"_s);
            p.Endereco.Numero = f.t(u"Numero"_s);
            p.Endereco.Complemento = f.t(u"Complemento"_s);
            p.Endereco.Bairro = f.t(u"Bairro"_s);
            p.Endereco.CEP = f.t(u"CEP"_s);
            p.Endereco.xMunicipio = f.t(u"xMunicipio"_s);
            p.Endereco.UF = f.t(u"UF"_s);
            p.Contato.Telefone = f.t(u"Telefone"_s);
            p.Contato.Email = f.t(u"Email"_s);
        }
    }
    lerSecoes(ini, n, secao,
              {&detail::SecaoDoTributoMunicipal(), &detail::SecaoDoTributoFederal(), &detail::SecaoDoTotalDeTributos()});
}

} // namespace

bool TNFSeRClass::LerIni()
{
    const vx::IniFile ini = CarregarIni();
    const QString tipo = ini.value(u"IdentificacaoNFSe"_s, u"TipoXML"_s);
    if (tipo.isEmpty() || tipo == u"RPS"_s)
        LerIniRps(ini);
    else
        LerIniNfse(ini);
    return true;
}

vx::IniFile TNFSeRClass::CarregarIni() const
{
    vx::IniFile ini;
    const QString &arquivo = Arquivo;
    if (arquivo.contains(u'[') && arquivo.contains(u']') && arquivo.contains(u'=')) {
        ini = vx::IniFile::fromText(comEscapesDesfeitos(arquivo));
    } else {
        if (arquivo.trimmed().isEmpty() || (arquivo.contains(u'<') && arquivo.contains(u'>')) || arquivo.size() >= 255)
            throw EVIVoNFSeException(u"String INI informada não é válida."_s);
        if (!QFile::exists(arquivo))
            throw EVIVoNFSeException(u"Arquivo: %1 não encontrado."_s.arg(arquivo));
        ini = vx::IniFile::load(arquivo);
    }
    return ini;
}

bool TNFSeRClass::LerIniRps(const vx::IniFile &ini)
{
    QuebradeLinha = m_provedor.ConfigGeral().QuebradeLinha;
    const TVIVoNFSeXProvider &p = m_provedor;
    TNFSe &n = NFSe;
    const auto secao = [&](const QString &nome) { return Leitura(ini, p, nome, QuebradeLinha); };

    const auto lerSecoes = [&](std::initializer_list<const detail::SecaoDoIni *> secoes) {
        vx::nfse::lerSecoes(ini, n, secao, secoes);
    };
    lerSecoes({&detail::SecaoDaIdentificacaoDaNFSe(), &detail::SecaoDaIdentificacaoDoRps()});

    lerSecoes({&detail::SecaoDoRpsSubstituido(), &detail::SecaoDaSubstituicao(), &detail::SecaoDoCancelamento()});

    // The people of the note.
    lerSecoes({&detail::SecaoDoPrestador(), &detail::SecaoDoTomador(), &detail::SecaoDoIntermediario(),
               &detail::SecaoDaTransportadora()});
    if (temSecao(ini, u"Prestador"_s)) {
        // Without a state of its own (absent or empty, as the writer leaves it)
        // the provider is in the issuer's state of the settings, not in a
        // state chosen for every shop.
        const QString uf = secao(u"Prestador"_s).t(u"UF"_s).trimmed();
        n.Prestador.cUF = codigoDaUF(uf.isEmpty() ? UFDoEmitente : uf);
    }

    if (temSecao(ini, u"ConstrucaoCivil"_s)) {
        const Leitura l = secao(u"ConstrucaoCivil"_s);
        TDadosConstrucaoCivil &cc = n.ConstrucaoCivil;
        cc.Tipo = l.i(u"TipoIdentificacaoObra"_s);
        cc.CodigoObra = l.t(u"CodigoObra"_s);
        cc.Art = l.t(u"Art"_s);
        cc.inscImobFisc = l.t(u"inscImobFisc"_s);
        cc.nCei = l.t(u"nCei"_s);
        cc.nProj = l.t(u"nProj"_s);
        cc.nMatri = l.t(u"nMatri"_s);
        cc.nNumeroEncapsulamento = l.t(u"nNumeroEncapsulamento"_s);
        cc.Endereco.CEP = l.t(u"CEP"_s);
        cc.Endereco.xMunicipio = l.t(u"xMunicipio"_s);
        cc.Endereco.UF = l.t(u"UF"_s);
        cc.Endereco.Numero = l.t(u"Numero"_s);
        cc.Endereco.Complemento = l.t(u"Complemento"_s);
        cc.Endereco.Bairro = l.t(u"Bairro"_s);
        cc.Endereco.Endereco = l.t(u"Logradouro"_s);
    }

    if (temSecao(ini, u"Servico"_s)) {
        const Leitura l = secao(u"Servico"_s);
        bool ok = false;
        TDadosServico &sv = n.Servico;
        sv.ItemListaServico = l.t(u"ItemListaServico"_s);
        sv.xItemListaServico = l.t(u"xItemListaServico"_s);
        sv.CodigoCnae = l.t(u"CodigoCnae"_s);
        sv.CodigoTributacaoMunicipio = l.t(u"CodigoTributacaoMunicipio"_s);
        sv.xCodigoTributacaoMunicipio = l.t(u"xCodigoTributacaoMunicipio"_s);
        sv.CodigoMunicipio = l.t(u"CodigoMunicipio"_s);
        sv.IdentifNaoExigibilidade = l.t(u"IdentifNaoExigibilidade"_s);
        sv.xMunicipioIncidencia = l.t(u"xMunicipioIncidencia"_s);
        sv.NumeroProcesso = l.t(u"NumeroProcesso"_s);
        sv.UFPrestacao = l.t(u"UFPrestacao"_s);
        sv.FonteCargaTributaria = l.t(u"FonteCargaTributaria"_s);
        sv.CodigoNBS = l.t(u"CodigoNBS"_s);
        sv.CodigoInterContr = l.t(u"CodigoInterContr"_s);
        sv.CFPS = l.t(u"CFPS"_s);
        sv.InfAdicional = l.t(u"InfAdicional"_s);
        sv.xFormaPagamento = l.t(u"xFormaPagamento"_s);
        sv.cClassTrib = l.t(u"cClassTrib"_s);
        sv.INDOP = l.t(u"INDOP"_s);
        sv.Discriminacao = l.quebras(u"Discriminacao"_s);
        sv.Descricao = l.quebras(u"Descricao"_s);
        sv.CodigoPais = l.i(u"CodigoPais"_s);
        sv.MunicipioIncidencia = l.i(u"MunicipioIncidencia"_s);
        sv.xPais = l.t(u"xPais"_s);
        sv.Endereco.xPais = l.t(u"xPais"_s);
        sv.ExigibilidadeISS = p.StrToExigibilidadeISS(ok, l.t(u"ExigibilidadeISS"_s, u"1"_s));
        sv.MunicipioPrestacaoServico = l.t(u"MunicipioPrestacaoServico"_s);
        m_imprimirLocalPrestServ = !sv.MunicipioPrestacaoServico.trimmed().isEmpty();
        sv.ResponsavelRetencao = p.StrToResponsavelRetencao(ok, l.t(u"ResponsavelRetencao"_s));
        sv.TipoLancamento = l.c(StrToTipoLancamento, u"TipoLancamento"_s, u"P"_s);
        sv.Operacao = l.c(StrToOperacao, u"Operacao"_s);
        sv.Tributacao = p.StrToTributacao(ok, l.t(u"Tributacao"_s));
        sv.ValorTotalRecebido = l.n(u"ValorTotalRecebido"_s);
        sv.ValorCargaTributaria = l.n(u"ValorCargaTributaria"_s);
        sv.PercentualCargaTributaria = l.n(u"PercentualCargaTributaria"_s);
        sv.Endereco.Bairro = l.t(u"Bairro"_s);
        sv.Endereco.CEP = l.t(u"CEP"_s);
        sv.Endereco.xMunicipio = l.t(u"xMunicipio"_s);
        sv.Endereco.Complemento = l.t(u"Complemento"_s);
        sv.Endereco.Numero = l.t(u"Numero"_s);
        sv.Endereco.UF = l.t(u"UF"_s);
        sv.Endereco.Endereco = l.t(u"Logradouro"_s);
        sv.LocalPrestacao = l.c(StrToLocalPrestacao, u"LocalPrestacao"_s, u"1"_s);
        sv.PrestadoEmViasPublicas = l.b(u"PrestadoEmViasPublicas"_s, true);
    }

    for (int k = 1; k <= 999; ++k) {
        const Leitura l = secao(nomeNumerado(u"Deducoes"_s, k, 3));
        if (fim(l, u"ValorDeduzir"_s))
            break;
        bool ok = false;
        TDeducaoCollectionItem &d = n.Servico.Deducao.New();
        d.ValorDeduzir = l.n(u"ValorDeduzir"_s);
        d.DeducaoPor = p.StrToDeducaoPor(ok, l.t(u"DeducaoPor"_s));
        d.TipoDeducao = p.StrToTipoDeducao(ok, l.t(u"TipoDeducao"_s));
        d.CpfCnpjReferencia = l.t(u"CpfCnpjReferencia"_s);
        d.NumeroNFReferencia = l.t(u"NumeroNFReferencia"_s);
        d.ValorTotalReferencia = l.n(u"ValorTotalReferencia"_s);
        d.PercentualDeduzir = l.n(u"PercentualDeduzir"_s);
    }
    for (int k = 1; k <= 999; ++k) {
        const Leitura l = secao(nomeNumerado(u"Impostos"_s, k, 3));
        if (fim(l, u"Valor"_s))
            break;
        TImpostoCollectionItem &i = n.Servico.Imposto.New();
        i.Valor = l.n(u"Valor"_s);
        i.Codigo = l.i(u"Codigo"_s);
        i.Descricao = l.t(u"Descricao"_s);
        i.Aliquota = l.n(u"Aliquota"_s);
    }
    for (int k = 1; k <= 999; ++k) {
        const Leitura l = secao(nomeNumerado(u"Despesas"_s, k, 3));
        if (fim(l, u"vDesp"_s))
            break;
        TDespesaCollectionItem &d = n.Despesa.New();
        d.vDesp = l.n(u"vDesp"_s);
        d.nItemDesp = l.t(u"nItemDesp"_s);
        d.xDesp = l.t(u"xDesp"_s);
        d.dDesp = l.dataI(u"dDesp"_s);
    }
    for (int k = 1; k <= 9; ++k) {
        const QString nome = nomeNumerado(u"Email"_s, k, 1);
        if (!temSecao(ini, nome))
            break;
        n.email.New().emailCC = secao(nome).t(u"emailCC"_s);
    }
    for (int k = 1; k <= 9; ++k) {
        const QString nome = nomeNumerado(u"Genericos"_s, k, 1);
        if (!temSecao(ini, nome))
            break;
        const Leitura l = secao(nome);
        TGenericosCollectionItem &g = n.Genericos.New();
        g.Titulo = l.t(u"Titulo"_s);
        g.Descricao = l.t(u"Descricao"_s);
    }
    for (int k = 1; k <= 999; ++k) {
        const Leitura l = secao(nomeNumerado(u"Quartos"_s, k, 3));
        if (fim(l, u"CodigoInternoQuarto"_s))
            break;
        TQuartoCollectionItem &q = n.Quartos.New();
        q.CodigoInternoQuarto = l.i(u"CodigoInternoQuarto"_s);
        q.QtdHospedes = l.i(u"QtdHospedes"_s);
        q.QtdDiarias = l.i(u"QtdDiarias"_s);
        q.CheckIn = l.dataI(u"CheckIn"_s);
        q.ValorDiaria = l.n(u"ValorDiaria"_s);
    }
    for (int k = 1; k <= 999; ++k) {
        const Leitura l = secao(nomeNumerado(u"Itens"_s, k, 3));
        if (fim(l, u"Descricao"_s, false))
            break;
        bool ok = false;
        TItemServicoCollectionItem &it = n.Servico.ItemServico.New();
        it.Descricao = l.quebras(u"Descricao"_s);
        it.ItemListaServico = l.t(u"ItemListaServico"_s);
        it.xItemListaServico = l.t(u"xItemListaServico"_s);
        it.CodigoCnae = l.t(u"CodigoCnae"_s);
        it.Unidade = l.t(u"Unidade"_s);
        it.xJustDeducao = l.t(u"xJustDeducao"_s);
        it.CodMunPrestacao = l.t(u"CodMunPrestacao"_s);
        it.CodCNO = l.t(u"CodCNO"_s);
        it.idCnae = l.t(u"idCnae"_s);
        it.CodServ = l.t(u"CodServico"_s);
        it.CodLCServ = l.t(u"codLCServico"_s);
        it.TipoUnidade = l.c(StrToUnidade, u"TipoUnidade"_s, u"2"_s);
        const std::pair<const char16_t *, Decimal TItemServicoCollectionItem::*> numeros[] = {
            {u"Quantidade", &TItemServicoCollectionItem::Quantidade},
            {u"ValorUnitario", &TItemServicoCollectionItem::ValorUnitario},
            {u"QtdeDiaria", &TItemServicoCollectionItem::QtdeDiaria},
            {u"ValorTaxaTurismo", &TItemServicoCollectionItem::ValorTaxaTurismo},
            {u"ValorDeducoes", &TItemServicoCollectionItem::ValorDeducoes},
            {u"AliqReducao", &TItemServicoCollectionItem::AliqReducao},
            {u"ValorReducao", &TItemServicoCollectionItem::ValorReducao},
            {u"ValorISS", &TItemServicoCollectionItem::ValorISS},
            {u"Aliquota", &TItemServicoCollectionItem::Aliquota},
            {u"BaseCalculo", &TItemServicoCollectionItem::BaseCalculo},
            {u"DescontoIncondicionado", &TItemServicoCollectionItem::DescontoIncondicionado},
            {u"DescontoCondicionado", &TItemServicoCollectionItem::DescontoCondicionado},
            {u"AliqISSST", &TItemServicoCollectionItem::AliqISSST},
            {u"ValorISSST", &TItemServicoCollectionItem::ValorISSST},
            {u"ValorBCCSLL", &TItemServicoCollectionItem::ValorBCCSLL},
            {u"AliqRetCSLL", &TItemServicoCollectionItem::AliqRetCSLL},
            {u"ValorCSLL", &TItemServicoCollectionItem::ValorCSLL},
            {u"ValorBCPIS", &TItemServicoCollectionItem::ValorBCPIS},
            {u"AliqRetPIS", &TItemServicoCollectionItem::AliqRetPIS},
            {u"ValorPIS", &TItemServicoCollectionItem::ValorPIS},
            {u"ValorBCCOFINS", &TItemServicoCollectionItem::ValorBCCOFINS},
            {u"AliqRetCOFINS", &TItemServicoCollectionItem::AliqRetCOFINS},
            {u"ValorCOFINS", &TItemServicoCollectionItem::ValorCOFINS},
            {u"ValorBCINSS", &TItemServicoCollectionItem::ValorBCINSS},
            {u"AliqRetINSS", &TItemServicoCollectionItem::AliqRetINSS},
            {u"ValorINSS", &TItemServicoCollectionItem::ValorINSS},
            {u"ValorBCRetIRRF", &TItemServicoCollectionItem::ValorBCRetIRRF},
            {u"AliqRetIRRF", &TItemServicoCollectionItem::AliqRetIRRF},
            {u"ValorIRRF", &TItemServicoCollectionItem::ValorIRRF},
            {u"ValorTotal", &TItemServicoCollectionItem::ValorTotal},
            {u"ValorISSRetido", &TItemServicoCollectionItem::ValorISSRetido},
            {u"ValorTributavel", &TItemServicoCollectionItem::ValorTributavel},
            {u"totalAproxTribServ", &TItemServicoCollectionItem::totalAproxTribServ},
        };
        for (const auto &[chave, campo] : numeros)
            it.*campo = l.n(QString::fromUtf16(chave));
        it.Tributavel = l.sn(u"Tributavel"_s, u"1"_s);
        it.TribMunPrestador = l.sn(u"TribMunPrestador"_s, u"1"_s);
        it.SituacaoTributaria = l.i(u"SituacaoTributaria"_s);

        const QString nomeDeducao = nomeNumerado(u"DadosDeducao"_s, k, 3);
        if (temSecao(ini, nomeDeducao)) {
            const Leitura d = secao(nomeDeducao);
            TDadosDeducao &dd = it.DadosDeducao;
            dd.TipoDeducao = p.StrToTipoDeducao(ok, d.t(u"TipoDeducao"_s));
            dd.CpfCnpj = d.t(u"CpfCnpj"_s);
            dd.NumeroNotaFiscalReferencia = d.t(u"NumeroNotaFiscalReferencia"_s);
            dd.ValorTotalNotaFiscal = d.n(u"ValorTotalNotaFiscal"_s);
            dd.PercentualADeduzir = d.n(u"PercentualADeduzir"_s);
            dd.ValorADeduzir = d.n(u"ValorADeduzir"_s);
        }
        const QString nomeParceiro = nomeNumerado(u"DadosProssionalParceiro"_s, k, 3);
        if (temSecao(ini, nomeParceiro)) {
            const Leitura d = secao(nomeParceiro);
            TDadosProfissionalParceiro &pp = it.DadosProfissionalParceiro;
            pp.IdentificacaoParceiro.CpfCnpj = d.t(u"CpfCnpj"_s);
            pp.IdentificacaoParceiro.InscricaoMunicipal = d.t(u"InscricaoMunicipal"_s);
            pp.RazaoSocial = d.t(u"RazaoSocial"_s);
            pp.PercentualProfissionalParceiro = d.n(u"PercentualProfissionalParceiro"_s);
        }
    }
    lerSecoesNacionais(ini, n, secao);

    lerSecoes({&detail::SecaoDosValores()});
    lerDeducoesETributos(ini, n, secao);
    lerSecoes({&detail::SecaoDosValoresDaNFSe()});

    if (temSecao(ini, u"CondicaoPagamento"_s)) {
        const Leitura l = secao(u"CondicaoPagamento"_s);
        bool ok = false;
        TCondicaoPagamento &cp = n.CondicaoPagamento;
        cp.QtdParcela = l.i(u"QtdParcela"_s);
        cp.CodigoVencimento = l.i(u"CodigoVencimento"_s);
        cp.Condicao = p.StrToCondicaoPag(ok, l.t(u"Condicao"_s, u"A_VISTA"_s));
        // An absent due date stays absent: the form read back must not gain
        // a date nobody set.
        cp.DataVencimento = l.dataI(u"DataVencimento"_s);
        cp.InstrucaoPagamento = l.t(u"InstrucaoPagamento"_s);
        cp.DataCriacao = l.dataI(u"DataCriacao"_s);
    }
    if (temSecao(ini, u"OrgaoGerador"_s)) {
        const Leitura l = secao(u"OrgaoGerador"_s);
        n.OrgaoGerador.CodigoMunicipio = l.t(u"CodigoMunicipio"_s);
        n.OrgaoGerador.Uf = l.t(u"UF"_s);
    }
    for (int k = 1; k <= 99; ++k) {
        const Leitura l = secao(nomeNumerado(u"Parcelas"_s, k, 2));
        if (fim(l, u"Parcela"_s, false))
            break;
        bool ok = false;
        TParcelasCollectionItem &pa = n.CondicaoPagamento.Parcelas.New();
        pa.Parcela = l.t(u"Parcela"_s);
        pa.DataVencimento = l.dataI(u"DataVencimento"_s);
        pa.Valor = l.n(u"Valor"_s);
        pa.Condicao = p.StrToCondicaoPag(ok, l.t(u"Condicao"_s));
    }

    LerINIIBSCBS(ini, n.IBSCBS);
    return true;
}

} // namespace vx::nfse
