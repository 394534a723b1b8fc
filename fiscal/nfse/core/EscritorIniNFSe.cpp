// The INI form of a service invoice, as the writer base writes it.
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/CamposDoIni_p.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/TotaisIBSCBS_p.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// Writes the keys of one section in order, in the form's value formats.
class Secao
{
public:
    Secao(vx::IniFile &ini, QString nome) : m_ini(ini), m_nome(std::move(nome)) {}
    void t(const QString &chave, const QString &valor) { m_ini.setValue(m_nome, chave, valor); }
    void n(const QString &chave, const Decimal &valor) { t(chave, TNFSeWClass::IniNumero(valor)); }
    void i(const QString &chave, qint64 valor) { t(chave, QString::number(valor)); }
    void d(const QString &chave, const QDateTime &valor) { t(chave, TNFSeWClass::IniData(valor)); }
    void dh(const QString &chave, const QDateTime &valor) { t(chave, TNFSeWClass::IniDataHora(valor)); }
    void b(const QString &chave, bool valor) { t(chave, valor ? u"1"_s : u"0"_s); }

private:
    vx::IniFile &m_ini;
    QString m_nome;
};

bool emBranco(const QString &s) { return s.trimmed().isEmpty(); }

} // namespace

QString TNFSeWClass::IniNumero(const Decimal &v) { return v.toPlainString().replace(u'.', u','); }

QString TNFSeWClass::IniData(const QDateTime &v)
{
    return v.isValid() ? v.toString(u"dd/MM/yyyy"_s) : QString();
}

QString TNFSeWClass::IniDataHora(const QDateTime &v)
{
    return v.isValid() ? v.toString(u"dd/MM/yyyy hh:mm:ss"_s) : QString();
}

QString TNFSeWClass::SecaoDaLista(const QString &prefixo, qsizetype posicao, int largura)
{
    const QString numero = QString::number(posicao).rightJustified(largura, u'0');
    if (numero.size() > largura) {
        qint64 maximo = 1;
        for (int k = 0; k < largura; ++k)
            maximo *= 10;
        throw EVIVoNFSeException(
            u"A lista \"%1\" da nota tem mais entradas do que o formulário INI comporta (no máximo %2)."_s.arg(
                prefixo, QString::number(maximo - 1)));
    }
    return prefixo + numero;
}

QString TNFSeWClass::TextoDoIni(const vx::IniFile &ini)
{
    QString out;
    for (const QString &secao : ini.sections()) {
        const QStringList chaves = ini.keys(secao);
        if (chaves.isEmpty())
            continue;
        out += u'[' + secao + u"]\r\n"_s;
        for (const QString &chave : chaves)
            out += chave + u'=' + ini.value(secao, chave) + u"\r\n"_s;
    }
    return out;
}

using detail::umaLinha;

QString TNFSeWClass::GerarIni()
{
    // Every list is checked before anything is written, so a note that does
    // not fit fails whole instead of leaving half a form.
    const TNFSe &n = NFSe;
    const auto caber = [](const QString &nome, qsizetype quantos, int largura) {
        if (quantos > 0)
            (void)SecaoDaLista(nome, quantos, largura);
    };
    caber(u"Deducoes"_s, n.Servico.Deducao.Count(), 3);
    caber(u"Quartos"_s, n.Quartos.Count(), 3);
    caber(u"Email"_s, n.email.Count(), 1);
    caber(u"Genericos"_s, n.Genericos.Count(), 1);
    caber(u"Impostos"_s, n.Servico.Imposto.Count(), 3);
    caber(u"Despesas"_s, n.Despesa.Count(), 3);
    caber(u"Itens"_s, n.Servico.ItemServico.Count(), 3);
    caber(u"DocumentosDeducoes"_s, n.Servico.Valores.DocDeducao.Count(), 3);
    caber(u"Parcelas"_s, n.CondicaoPagamento.Parcelas.Count(), 2);
    caber(u"gRefNFSe"_s, n.IBSCBS.gRefNFSe.Count(), 2);
    caber(u"Documentos"_s, n.IBSCBS.valores.gReeRepRes.documentos.Count(), 4);

    vx::IniFile ini;
    iniIdentificacao(ini);
    iniPessoas(ini);
    iniServico(ini);
    iniListas(ini);
    iniNacionais(ini);
    iniValores(ini);
    iniPagamento(ini);
    // The IBS/CBS group follows the payment block but does not depend on it:
    // a declaration without instalments keeps its tax-reform data in the form.
    const TIBSCBSDPS &g = n.IBSCBS;
    if (!g.dest.xNome.isEmpty() || !g.imovel.cCIB.isEmpty() || !g.imovel.ender.CEP.isEmpty() ||
        !g.imovel.ender.endExt.cEndPost.isEmpty() || g.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum)
        GerarINIIBSCBS(ini, g);
    return TextoDoIni(ini);
}

void TNFSeWClass::iniIdentificacao(vx::IniFile &ini)
{
    const TNFSe &n = NFSe;
    const TVIVoNFSeXProvider &p = m_provedor;

    LSecao = u"IdentificacaoNFSe"_s;
    detail::EscreverSecao(ini, detail::SecaoDaIdentificacaoDaNFSe(), n, p);

    LSecao = u"IdentificacaoRps"_s;
    detail::EscreverSecao(ini, detail::SecaoDaIdentificacaoDoRps(), n, p);

    if (!n.RpsSubstituido.Numero.isEmpty()) {
        LSecao = u"RpsSubstituido"_s;
        detail::EscreverSecao(ini, detail::SecaoDoRpsSubstituido(), n, p);
    }
    if (!emBranco(n.subst.chSubstda)) {
        LSecao = u"NFSeSubstituicao"_s;
        detail::EscreverSecao(ini, detail::SecaoDaSubstituicao(), n, p);
    }
    if (n.NfseCancelamento.DataHora.isValid() || !emBranco(n.MotivoCancelamento)) {
        LSecao = u"NFSeCancelamento"_s;
        detail::EscreverSecao(ini, detail::SecaoDoCancelamento(), n, p);
    }
}

void TNFSeWClass::iniPessoas(vx::IniFile &ini)
{
    const TNFSe &n = NFSe;
    const TVIVoNFSeXProvider &p = m_provedor;

    LSecao = u"Prestador"_s;
    detail::EscreverSecao(ini, detail::SecaoDoPrestador(), n, p);

    LSecao = u"Tomador"_s;
    detail::EscreverSecao(ini, detail::SecaoDoTomador(), n, p);

    if (!n.Intermediario.Identificacao.CpfCnpj.isEmpty()) {
        LSecao = u"Intermediario"_s;
        detail::EscreverSecao(ini, detail::SecaoDoIntermediario(), n, p);
    }
    if (!emBranco(n.Transportadora.xCpfCnpjTrans)) {
        LSecao = u"Transportadora"_s;
        detail::EscreverSecao(ini, detail::SecaoDaTransportadora(), n, p);
    }

    const TDadosConstrucaoCivil &cc = n.ConstrucaoCivil;
    if ((!cc.CodigoObra.isEmpty() || !cc.nCei.isEmpty() || !cc.Endereco.CEP.isEmpty()) && cc.Tipo > 0) {
        LSecao = u"ConstrucaoCivil"_s;
        Secao x(ini, LSecao);
        x.i(u"TipoIdentificacaoObra"_s, cc.Tipo);
        if (cc.Tipo == 2) {
            if (!cc.nCei.isEmpty())
                x.t(u"CodigoObra"_s, cc.nCei);
            else if (!cc.CodigoObra.isEmpty())
                x.t(u"CodigoObra"_s, cc.CodigoObra);
        }
        if (cc.Tipo == 1 && (!cc.Endereco.Endereco.isEmpty() || !cc.Endereco.CEP.isEmpty())) {
            x.t(u"CEP"_s, cc.Endereco.CEP);
            x.t(u"xMunicipio"_s, cc.Endereco.xMunicipio);
            x.t(u"UF"_s, cc.Endereco.UF);
            x.t(u"Logradouro"_s, cc.Endereco.Endereco);
            x.t(u"Numero"_s, cc.Endereco.Numero);
            x.t(u"Complemento"_s, cc.Endereco.Complemento);
            x.t(u"Bairro"_s, cc.Endereco.Bairro);
        }
        x.t(u"Art"_s, cc.Art);
        x.t(u"nCei"_s, cc.nCei);
        x.t(u"nProj"_s, cc.nProj);
        x.t(u"nMatri"_s, cc.nMatri);
        x.t(u"nNumeroEncapsulamento"_s, cc.nNumeroEncapsulamento);
        x.t(u"inscImobFisc"_s, cc.inscImobFisc);
    }
}

void TNFSeWClass::iniServico(vx::IniFile &ini)
{
    const TVIVoNFSeXProvider &p = m_provedor;
    const QString quebra = p.ConfigGeral().QuebradeLinha;
    const TDadosServico &sv = NFSe.Servico;

    LSecao = u"Servico"_s;
    Secao s(ini, LSecao);
    s.t(u"ItemListaServico"_s, sv.ItemListaServico);
    s.t(u"xItemListaServico"_s, sv.xItemListaServico);
    s.t(u"CodigoCnae"_s, sv.CodigoCnae);
    s.t(u"CodigoTributacaoMunicipio"_s, sv.CodigoTributacaoMunicipio);
    s.t(u"xCodigoTributacaoMunicipio"_s, sv.xCodigoTributacaoMunicipio);
    s.t(u"Discriminacao"_s, umaLinha(sv.Discriminacao, quebra));
    s.t(u"Descricao"_s, umaLinha(sv.Descricao, quebra));
    s.t(u"CodigoMunicipio"_s, sv.CodigoMunicipio);
    s.i(u"CodigoPais"_s, sv.CodigoPais);
    s.t(u"ExigibilidadeISS"_s, p.ExigibilidadeISSToStr(sv.ExigibilidadeISS));
    s.t(u"IdentifNaoExigibilidade"_s, sv.IdentifNaoExigibilidade);
    s.i(u"MunicipioIncidencia"_s, sv.MunicipioIncidencia);
    s.t(u"xMunicipioIncidencia"_s, sv.xMunicipioIncidencia);
    s.t(u"NumeroProcesso"_s, sv.NumeroProcesso);
    s.t(u"MunicipioPrestacaoServico"_s, sv.MunicipioPrestacaoServico);
    s.t(u"UFPrestacao"_s, sv.UFPrestacao);
    s.t(u"ResponsavelRetencao"_s, p.ResponsavelRetencaoToStr(sv.ResponsavelRetencao));
    s.t(u"TipoLancamento"_s, TipoLancamentoToStr(sv.TipoLancamento));
    s.n(u"ValorTotalRecebido"_s, sv.ValorTotalRecebido);
    s.t(u"Operacao"_s, OperacaoToStr(sv.Operacao));
    s.t(u"Tributacao"_s, p.TributacaoToStr(sv.Tributacao));
    s.t(u"CodigoNBS"_s, sv.CodigoNBS);
    s.t(u"CodigoInterContr"_s, sv.CodigoInterContr);
    s.t(u"CFPS"_s, sv.CFPS);
    s.t(u"Bairro"_s, sv.Endereco.Bairro);
    s.t(u"CEP"_s, sv.Endereco.CEP);
    s.t(u"xMunicipio"_s, sv.Endereco.xMunicipio);
    s.t(u"Complemento"_s, sv.Endereco.Complemento);
    s.t(u"Logradouro"_s, sv.Endereco.Endereco);
    s.t(u"Numero"_s, sv.Endereco.Numero);
    s.t(u"xPais"_s, sv.Endereco.xPais);
    s.t(u"UF"_s, sv.Endereco.UF);
    s.n(u"ValorCargaTributaria"_s, sv.ValorCargaTributaria);
    s.n(u"PercentualCargaTributaria"_s, sv.PercentualCargaTributaria);
    s.t(u"FonteCargaTributaria"_s, sv.FonteCargaTributaria);
    s.t(u"LocalPrestacao"_s, LocalPrestacaoToStr(sv.LocalPrestacao));
    s.b(u"PrestadoEmViasPublicas"_s, sv.PrestadoEmViasPublicas);
    s.t(u"InfAdicional"_s, sv.InfAdicional);
    s.t(u"xFormaPagamento"_s, sv.xFormaPagamento);
    s.t(u"cClassTrib"_s, sv.cClassTrib);
    s.t(u"INDOP"_s, sv.INDOP);
}

void TNFSeWClass::iniListas(vx::IniFile &ini)
{
    const TNFSe &n = NFSe;
    const TVIVoNFSeXProvider &p = m_provedor;
    const QString quebra = p.ConfigGeral().QuebradeLinha;

    for (qsizetype k = 0; k < n.Servico.Deducao.Count(); ++k) {
        const TDeducaoCollectionItem &d = n.Servico.Deducao[int(k)];
        LSecao = SecaoDaLista(u"Deducoes"_s, k + 1, 3);
        Secao s(ini, LSecao);
        s.t(u"DeducaoPor"_s, p.DeducaoPorToStr(d.DeducaoPor));
        s.t(u"TipoDeducao"_s, p.TipoDeducaoToStr(d.TipoDeducao));
        s.t(u"CpfCnpjReferencia"_s, d.CpfCnpjReferencia);
        s.t(u"NumeroNFReferencia"_s, d.NumeroNFReferencia);
        s.n(u"ValorTotalReferencia"_s, d.ValorTotalReferencia);
        s.n(u"PercentualDeduzir"_s, d.PercentualDeduzir);
        s.n(u"ValorDeduzir"_s, d.ValorDeduzir);
    }
    for (qsizetype k = 0; k < n.Quartos.Count(); ++k) {
        const TQuartoCollectionItem &q = n.Quartos[int(k)];
        LSecao = SecaoDaLista(u"Quartos"_s, k + 1, 3);
        Secao s(ini, LSecao);
        s.i(u"CodigoInternoQuarto"_s, q.CodigoInternoQuarto);
        s.i(u"QtdHospedes"_s, q.QtdHospedes);
        s.dh(u"CheckIn"_s, q.CheckIn);
        s.i(u"QtdDiarias"_s, q.QtdDiarias);
        s.n(u"ValorDiaria"_s, q.ValorDiaria);
    }
    for (qsizetype k = 0; k < n.email.Count(); ++k) {
        LSecao = SecaoDaLista(u"Email"_s, k + 1, 1);
        Secao(ini, LSecao).t(u"emailCC"_s, n.email[int(k)].emailCC);
    }
    for (qsizetype k = 0; k < n.Genericos.Count(); ++k) {
        LSecao = SecaoDaLista(u"Genericos"_s, k + 1, 1);
        Secao s(ini, LSecao);
        s.t(u"Titulo"_s, n.Genericos[int(k)].Titulo);
        s.t(u"Descricao"_s, n.Genericos[int(k)].Descricao);
    }
    for (qsizetype k = 0; k < n.Servico.Imposto.Count(); ++k) {
        const TImpostoCollectionItem &i = n.Servico.Imposto[int(k)];
        LSecao = SecaoDaLista(u"Impostos"_s, k + 1, 3);
        Secao s(ini, LSecao);
        s.i(u"Codigo"_s, i.Codigo);
        s.t(u"Descricao"_s, i.Descricao);
        s.n(u"Aliquota"_s, i.Aliquota);
        s.n(u"Valor"_s, i.Valor);
    }
    for (qsizetype k = 0; k < n.Despesa.Count(); ++k) {
        const TDespesaCollectionItem &d = n.Despesa[int(k)];
        LSecao = SecaoDaLista(u"Despesas"_s, k + 1, 3);
        Secao s(ini, LSecao);
        s.t(u"nItemDesp"_s, d.nItemDesp);
        s.t(u"xDesp"_s, d.xDesp);
        s.dh(u"dDesp"_s, d.dDesp);
        s.n(u"vDesp"_s, d.vDesp);
    }
    for (qsizetype k = 0; k < n.Servico.ItemServico.Count(); ++k) {
        const TItemServicoCollectionItem &it = n.Servico.ItemServico[int(k)];
        LSecao = SecaoDaLista(u"Itens"_s, k + 1, 3);
        Secao s(ini, LSecao);
        s.t(u"Descricao"_s, umaLinha(it.Descricao, quebra));
        s.t(u"CodServico"_s, it.CodServ);
        s.t(u"codLCServico"_s, it.CodLCServ);
        s.t(u"CodigoCnae"_s, it.CodigoCnae);
        s.t(u"ItemListaServico"_s, it.ItemListaServico);
        s.t(u"xItemListaServico"_s, it.xItemListaServico);
        s.n(u"Quantidade"_s, it.Quantidade);
        s.n(u"ValorUnitario"_s, it.ValorUnitario);
        s.n(u"QtdeDiaria"_s, it.QtdeDiaria);
        s.n(u"ValorTaxaTurismo"_s, it.ValorTaxaTurismo);
        s.n(u"ValorDeducoes"_s, it.ValorDeducoes);
        s.t(u"xJustDeducao"_s, it.xJustDeducao);
        s.n(u"AliqReducao"_s, it.AliqReducao);
        s.n(u"ValorReducao"_s, it.ValorReducao);
        s.n(u"ValorIss"_s, it.ValorISS);
        s.n(u"Aliquota"_s, it.Aliquota);
        s.n(u"BaseCalculo"_s, it.BaseCalculo);
        s.n(u"DescontoIncondicionado"_s, it.DescontoIncondicionado);
        s.n(u"DescontoCondicionado"_s, it.DescontoCondicionado);
        s.n(u"ValorTotal"_s, it.ValorTotal);
        s.t(u"Tributavel"_s, p.SimNaoToStr(it.Tributavel));
        s.t(u"TipoUnidade"_s, UnidadeToStr(it.TipoUnidade));
        s.t(u"Unidade"_s, it.Unidade);
        s.n(u"ValorISSRetido"_s, it.ValorISSRetido);
        s.n(u"AliqISSST"_s, it.AliqISSST);
        s.n(u"ValorISSST"_s, it.ValorISSST);
        s.n(u"ValorBCCSLL"_s, it.ValorBCCSLL);
        s.n(u"AliqRetCSLL"_s, it.AliqRetCSLL);
        s.n(u"ValorCSLL"_s, it.ValorCSLL);
        s.n(u"ValorBCPIS"_s, it.ValorBCPIS);
        s.n(u"AliqRetPIS"_s, it.AliqRetPIS);
        s.n(u"ValorPIS"_s, it.ValorPIS);
        s.n(u"ValorBCCOFINS"_s, it.ValorBCCOFINS);
        s.n(u"AliqRetCOFINS"_s, it.AliqRetCOFINS);
        s.n(u"ValorCOFINS"_s, it.ValorCOFINS);
        s.n(u"ValorBCINSS"_s, it.ValorBCINSS);
        s.n(u"AliqRetINSS"_s, it.AliqRetINSS);
        s.n(u"ValorINSS"_s, it.ValorINSS);
        s.n(u"ValorBCRetIRRF"_s, it.ValorBCRetIRRF);
        s.n(u"AliqRetIRRF"_s, it.AliqRetIRRF);
        s.n(u"ValorIRRF"_s, it.ValorIRRF);
        s.t(u"TribMunPrestador"_s, p.SimNaoToStr(it.TribMunPrestador));
        s.t(u"CodMunPrestacao"_s, it.CodMunPrestacao);
        s.i(u"SituacaoTributaria"_s, it.SituacaoTributaria);
        s.t(u"CodCNO"_s, it.CodCNO);
        s.n(u"ValorTributavel"_s, it.ValorTributavel);
        s.t(u"idCnae"_s, it.idCnae);
        s.n(u"totalAproxTribServ"_s, it.totalAproxTribServ);

        LSecao = SecaoDaLista(u"DadosDeducao"_s, k + 1, 3);
        Secao dd(ini, LSecao);
        const TDadosDeducao &d = it.DadosDeducao;
        dd.t(u"TipoDeducao"_s, p.TipoDeducaoToStr(d.TipoDeducao));
        dd.t(u"CpfCnpj"_s, d.CpfCnpj);
        dd.t(u"NumeroNotaFiscalReferencia"_s, d.NumeroNotaFiscalReferencia);
        dd.n(u"ValorTotalNotaFiscal"_s, d.ValorTotalNotaFiscal);
        dd.n(u"PercentualADeduzir"_s, d.PercentualADeduzir);
        dd.n(u"ValorADeduzir"_s, d.ValorADeduzir);

        LSecao = SecaoDaLista(u"DadosProssionalParceiro"_s, k + 1, 3);
        Secao pp(ini, LSecao);
        const TDadosProfissionalParceiro &pa = it.DadosProfissionalParceiro;
        pp.t(u"CpfCnpj"_s, pa.IdentificacaoParceiro.CpfCnpj);
        pp.t(u"InscricaoMunicipal"_s, pa.IdentificacaoParceiro.InscricaoMunicipal);
        pp.t(u"RazaoSocial"_s, pa.RazaoSocial);
        pp.n(u"PercentualProfissionalParceiro"_s, pa.PercentualProfissionalParceiro);
    }
}

void TNFSeWClass::iniNacionais(vx::IniFile &ini)
{
    for (const detail::SecaoDoIni *secao :
         {&detail::SecaoDoComercioExterior(), &detail::SecaoDaLocacao(), &detail::SecaoDoEvento(),
          &detail::SecaoDaRodoviaria(), &detail::SecaoDasInformacoesComplementares()})
        detail::EscreverSePresente(ini, *secao, NFSe, m_provedor, LSecao);
}

void TNFSeWClass::iniValores(vx::IniFile &ini)
{
    const TVIVoNFSeXProvider &p = m_provedor;
    const TValores &v = NFSe.Servico.Valores;

    detail::EscreverSePresente(ini, detail::SecaoDosValores(), NFSe, p, LSecao);
    detail::EscreverSePresente(ini, detail::SecaoDosValoresDaNFSe(), NFSe, p, LSecao);

    for (qsizetype k = 0; k < v.DocDeducao.Count(); ++k) {
        const TDocDeducaoCollectionItem &d = v.DocDeducao[int(k)];
        LSecao = SecaoDaLista(u"DocumentosDeducoes"_s, k + 1, 3);
        Secao s2(ini, LSecao);
        s2.t(u"chNFSe"_s, d.chNFSe);
        s2.t(u"chNFe"_s, d.chNFe);
        s2.t(u"nDoc"_s, d.nDoc);
        s2.t(u"tpDedRed"_s, tpDedRedToStr(d.tpDedRed));
        s2.t(u"xDescOutDed"_s, d.xDescOutDed);
        s2.d(u"dtEmiDoc"_s, d.dtEmiDoc);
        s2.n(u"vDedutivelRedutivel"_s, d.vDedutivelRedutivel);
        s2.n(u"vDeducaoReducao"_s, d.vDeducaoReducao);
        s2.t(u"cMunNFSeMun"_s, d.NFSeMun.cMunNFSeMun);
        s2.t(u"nNFSeMun"_s, d.NFSeMun.nNFSeMun);
        s2.t(u"cVerifNFSeMun"_s, d.NFSeMun.cVerifNFSeMun);
        s2.t(u"nNFS"_s, d.NFNFS.nNFS);
        s2.t(u"modNFS"_s, d.NFNFS.modNFS);
        s2.t(u"serieNFS"_s, d.NFNFS.serieNFS);
        if (!d.fornec.Identificacao.CpfCnpj.isEmpty()) {
            LSecao = SecaoDaLista(u"DocumentosDeducoesFornecedor"_s, k + 1, 3);
            Secao f(ini, LSecao);
            f.t(u"CNPJCPF"_s, d.fornec.Identificacao.CpfCnpj);
            f.t(u"InscricaoMunicipal"_s, d.fornec.Identificacao.InscricaoMunicipal);
            f.t(u"NIF"_s, d.fornec.Identificacao.Nif);
            f.t(u"cNaoNIF"_s, NaoNIFToStr(d.fornec.Identificacao.cNaoNIF));
            f.t(u"CAEEPF"_s, d.fornec.Identificacao.CAEPF);
            f.t(u"Logradouro"_s, d.fornec.Endereco.Endereco);
            f.t(u"Numero"_s, d.fornec.Endereco.Numero);
            f.t(u"Complemento"_s, d.fornec.Endereco.Complemento);
            f.t(u"Bairro"_s, d.fornec.Endereco.Bairro);
            f.t(u"CEP"_s, d.fornec.Endereco.CEP);
            f.t(u"xMunicipio"_s, d.fornec.Endereco.xMunicipio);
            f.t(u"UF"_s, d.fornec.Endereco.UF);
            f.t(u"Telefone"_s, d.fornec.Contato.Telefone);
            f.t(u"Email"_s, d.fornec.Contato.Email);
        }
    }

    for (const detail::SecaoDoIni *secao :
         {&detail::SecaoDoTributoMunicipal(), &detail::SecaoDoTributoFederal(), &detail::SecaoDoTotalDeTributos()})
        detail::EscreverSePresente(ini, *secao, NFSe, p, LSecao);
}

void TNFSeWClass::iniPagamento(vx::IniFile &ini)
{
    const TNFSe &n = NFSe;
    const TVIVoNFSeXProvider &p = m_provedor;
    const TCondicaoPagamento &cp = n.CondicaoPagamento;
    // The issuing body and the instalments are written whatever the count
    // of instalments says: a note whose count was left at 0 kept neither
    // in its form, and read back without them.
    if (cp.QtdParcela > 0) {
        LSecao = u"CondicaoPagamento"_s;
        Secao s(ini, LSecao);
        s.i(u"QtdParcela"_s, cp.QtdParcela);
        s.t(u"Condicao"_s, p.CondicaoPagToStr(cp.Condicao));
        if (cp.DataVencimento.isValid()) {
            s.d(u"DataVencimento"_s, cp.DataVencimento);
            s.t(u"InstrucaoPagamento"_s, cp.InstrucaoPagamento);
            s.i(u"CodigoVencimento"_s, cp.CodigoVencimento);
            s.dh(u"DataCriacao"_s, cp.DataCriacao);
        }
    }
    if (!emBranco(n.OrgaoGerador.Uf)) {
        LSecao = u"OrgaoGerador"_s;
        Secao o(ini, LSecao);
        o.t(u"CodigoMunicipio"_s, n.OrgaoGerador.CodigoMunicipio);
        o.t(u"UF"_s, n.OrgaoGerador.Uf);
    }
    for (qsizetype k = 0; k < cp.Parcelas.Count(); ++k) {
        const TParcelasCollectionItem &pa = cp.Parcelas[int(k)];
        LSecao = SecaoDaLista(u"Parcelas"_s, k + 1, 2);
        Secao x(ini, LSecao);
        x.t(u"Parcela"_s, pa.Parcela);
        x.d(u"DataVencimento"_s, pa.DataVencimento);
        x.n(u"Valor"_s, pa.Valor);
        x.t(u"Condicao"_s, p.CondicaoPagToStr(pa.Condicao));
    }
}

// ---- The IBS/CBS sections ---------------------------------------------------------------

void TNFSeWClass::GerarINIIBSCBS(vx::IniFile &ini, const TIBSCBSDPS &g)
{
    LSecao = u"IBSCBSDPS"_s;
    Secao s(ini, LSecao);
    s.t(u"finNFSe"_s, finNFSeToStr(g.finNFSe));
    s.t(u"indFinal"_s, indFinalToStr(g.indFinal));
    s.t(u"cIndOp"_s, g.cIndOp);
    s.t(u"tpOper"_s, tpOperGovNFSeToStr(g.tpOper));
    s.t(u"tpEnteGov"_s, vx::dfe::tpEnteGovToStr(g.tpEnteGov));
    s.t(u"indDest"_s, indDestToStr(g.indDest));

    for (qsizetype k = 0; k < g.gRefNFSe.Count(); ++k) {
        LSecao = SecaoDaLista(u"gRefNFSe"_s, k + 1, 2);
        Secao(ini, LSecao).t(u"refNFSe"_s, g.gRefNFSe[int(k)].refNFSe);
    }

    LSecao = u"Destinatario"_s;
    Secao d(ini, LSecao);
    const TDadosdaPessoa &de = g.dest;
    d.t(u"CNPJCPF"_s, de.CNPJCPF);
    d.t(u"NIF"_s, de.NIF);
    d.t(u"cNaoNIF"_s, NaoNIFToStr(de.cNaoNIF));
    d.t(u"xNome"_s, de.xNome);
    d.t(u"CEP"_s, de.ender.endNac.CEP);
    d.i(u"cMun"_s, de.ender.endNac.cMun);
    d.i(u"cPais"_s, de.ender.endExt.cPais);
    d.t(u"cEndPost"_s, de.ender.endExt.cEndPost);
    d.t(u"xCidade"_s, de.ender.endExt.xCidade);
    d.t(u"xEstProvReg"_s, de.ender.endExt.xEstProvReg);
    d.t(u"Logradouro"_s, de.ender.xLgr);
    d.t(u"Numero"_s, de.ender.nro);
    d.t(u"Complemento"_s, de.ender.xCpl);
    d.t(u"Bairro"_s, de.ender.xBairro);
    d.t(u"Telefone"_s, de.fone);
    d.t(u"Email"_s, de.email);

    LSecao = u"Imovel"_s;
    Secao im(ini, LSecao);
    const TDadosimovel &i = g.imovel;
    im.t(u"inscImobFisc"_s, i.inscImobFisc);
    im.t(u"cCIB"_s, i.cCIB);
    im.t(u"CEP"_s, i.ender.CEP);
    im.t(u"Logradouro"_s, i.ender.xLgr);
    im.t(u"Numero"_s, i.ender.nro);
    im.t(u"Complemento"_s, i.ender.xCpl);
    im.t(u"Bairro"_s, i.ender.xBairro);
    im.t(u"cEndPost"_s, i.ender.endExt.cEndPost);
    im.t(u"xCidade"_s, i.ender.endExt.xCidade);
    im.t(u"xEstProvReg"_s, i.ender.endExt.xEstProvReg);

    GerarINIIBSCBSValores(ini, g.valores);
}

void TNFSeWClass::GerarINIIBSCBSValores(vx::IniFile &ini, const Tvalorestrib &v)
{
    const TdocumentosCollection &docs = v.gReeRepRes.documentos;
    for (qsizetype k = 0; k < docs.Count(); ++k) {
        const TdocumentosCollectionItem &d = docs[int(k)];
        LSecao = SecaoDaLista(u"Documentos"_s, k + 1, 4);
        Secao s(ini, LSecao);
        s.t(u"tipoChaveDFe"_s, tipoChaveDFeToStr(d.dFeNacional.tipoChaveDFe));
        s.t(u"chaveDFe"_s, d.dFeNacional.ChaveDFe);
        s.i(u"cMunDocFiscal"_s, d.docFiscalOutro.cMunDocFiscal);
        s.t(u"nDocFiscal"_s, d.docFiscalOutro.nDocFiscal);
        s.t(u"xDocFiscal"_s, d.docFiscalOutro.xDocFiscal);
        s.t(u"nDoc"_s, d.docOutro.nDoc);
        s.t(u"xDoc"_s, d.docOutro.xDoc);
        s.t(u"CNPJCPF"_s, d.fornec.CNPJCPF);
        s.t(u"NIF"_s, d.fornec.NIF);
        s.t(u"cNaoNIF"_s, NaoNIFToStr(d.fornec.cNaoNIF));
        s.t(u"xNome"_s, d.fornec.xNome);
        s.d(u"dtEmiDoc"_s, d.dtEmiDoc);
        s.d(u"dtCompDoc"_s, d.dtCompDoc);
        s.t(u"tpReeRepRes"_s, tpReeRepResToStr(d.tpReeRepRes));
        s.t(u"xTpReeRepRes"_s, d.xTpReeRepRes);
        s.n(u"vlrReeRepRes"_s, d.vlrReeRepRes);
    }

    const TgIBSCBS &g = v.trib.gIBSCBS;
    LSecao = u"gIBSCBS"_s;
    Secao s(ini, LSecao);
    s.t(u"CST"_s, vx::dfe::CSTIBSCBSToStr(g.CST));
    s.t(u"cClassTrib"_s, g.cClassTrib);
    s.t(u"cCredPres"_s, vx::dfe::cCredPresToStr(g.cCredPres));

    LSecao = u"gTribRegular"_s;
    Secao r(ini, LSecao);
    r.t(u"CSTReg"_s, vx::dfe::CSTIBSCBSToStr(g.gTribRegular.CSTReg));
    r.t(u"cClassTribReg"_s, g.gTribRegular.cClassTribReg);

    LSecao = u"gDif"_s;
    Secao d(ini, LSecao);
    d.n(u"pDifUF"_s, g.gDif.pDifUF);
    d.n(u"pDifMun"_s, g.gDif.pDifMun);
    d.n(u"pDifCBS"_s, g.gDif.pDifCBS);
}

void TNFSeWClass::GerarINIIBSCBSNFSe(vx::IniFile &ini, const TIBSCBSNfse &g)
{
    LSecao = u"IBSCBSNFSE"_s;
    Secao s(ini, LSecao);
    s.i(u"cLocalidadeIncid"_s, g.cLocalidadeIncid);
    s.t(u"xLocalidadeIncid"_s, g.xLocalidadeIncid);
    s.n(u"pRedutor"_s, g.pRedutor);

    TIBSCBSNfse valores = g; // the table reaches the fields through a mutable reference
    for (const detail::SecaoDoTotal &secao : detail::kSecoesDoTotal) {
        LSecao = QString::fromUtf16(secao.nome);
        Secao x(ini, LSecao);
        for (const detail::CampoDoTotal &c : secao.campos)
            x.n(QString::fromUtf16(c.chave), c.campo(valores));
    }
}

} // namespace vx::nfse
