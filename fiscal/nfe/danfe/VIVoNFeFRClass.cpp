/*
 * Turns a note, an event or a number disablement into a prepared report document and sends it to
 * the preview, the printer or a PDF. A preparation finds the built-in layout by its template name,
 * fills the named datasets from the model, lets the layout build a report from them, adjusts bands
 * and margins, and keeps the pages in m_preparado. FNFe, the two print indexes of the owner and
 * the datasets are shared state between these steps, so the layout has to be loaded and the
 * datasets filled before Preparar runs. The options come from the owning component, whose concrete
 * class (DANFE or consumer receipt) decides which fields and rows are written.
 */
#include "fiscal/nfe/danfe/VIVoNFeFRClass.h"
#include "fiscal/dfe/FusoHorario.h"

#include "core/report/ModelosEmbutidos.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/events/EventoNFe.h"
#include "fiscal/dfe/events/TabelaDeEventos.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/danfe/ComponenteNFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEClass.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/TextFold.h"
#include "core/util/NomeDoArquivoDoRelatorio.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using vx::TextFold::digitsOnly;
using Campos = QList<TCampoFR>;
using T = TTipoCampoFR;

namespace {

const QString CRLF = u"\r\n"_s;

// The credit printed when the shop sets no system name.
const QString CreditoPadrao = u"Projeto VIVo - vendrix.com.br"_s;

TCampoFR S(const char *nome, int tamanho) { return {QString::fromLatin1(nome), T::ftString, tamanho}; }
TCampoFR F(const char *nome) { return {QString::fromLatin1(nome), T::ftFloat, 0}; }
TCampoFR I(const char *nome) { return {QString::fromLatin1(nome), T::ftInteger, 0}; }

double d(vx::Currency v) { return v.toDouble(); }
QString n(int v) { return QString::number(v); }

// The address fields the emitter's and the recipient's datasets share, in
// their order.
void gravarEndereco(TDataSetFR &ds, const TEndereco &end)
{
    ds.Set(u"XLgr"_s, end.xLgr);
    ds.Set(u"Nro"_s, end.nro);
    ds.Set(u"XCpl"_s, end.xCpl);
    ds.Set(u"XBairro"_s, end.xBairro);
    ds.Set(u"CMun"_s, n(end.cMun));
    ds.Set(u"XMun"_s, TVIVoNFeFRClass::NormalizarNomeMunicipio(end.xMun));
    ds.Set(u"UF"_s, end.UF);
    ds.Set(u"CEP"_s, FormatarCEP(end.CEP));
    ds.Set(u"CPais"_s, n(end.cPais));
    ds.Set(u"XPais"_s, end.xPais);
    ds.Set(u"Fone"_s, FormatarFone(end.fone));
}

// The fields that gravarEndereco fills, plus IE, whose width differs between the two users: 15 for
// the emitter and 18 for the recipient. IE itself is written by the callers, so a field added here
// needs its value in gravarEndereco or in both of them.
Campos camposEndereco(int ie)
{
    return {S("XLgr", 60), S("Nro", 60), S("XCpl", 60), S("XBairro", 60), S("CMun", 7), S("XMun", 60),
            S("UF", 2), S("CEP", 9), S("CPais", 4), S("XPais", 60), S("Fone", 17), S("IE", ie)};
}

// Shared by the pick-up and delivery datasets, which carregarLocal fills. The CNPJ comes first
// here and the name sits after the state, so the emitter's list cannot be reused.
Campos camposLocal()
{
    return {S("CNPJ", 18), S("XLgr", 60), S("Nro", 60), S("XCpl", 60), S("XBairro", 60), S("CMun", 7),
            S("XMun", 60), S("UF", 2), S("XNome", 60), S("CEP", 9), S("CPais", 4), S("XPais", 60),
            S("Fone", 17), S("IE", 15)};
}

// Defined anew at each load of an event rather than in the constructor. Long texts such as the
// correction are blobs and have no size limit in this list.
Campos camposEventos()
{
    return {S("DescricaoTipoEvento", 150), S("Modelo", 2), S("Serie", 3), S("Numero", 9), S("MesAno", 5),
            S("Barras", 44), S("ChaveAcesso", 60), I("cOrgao"), S("tpAmb", 100),
            {u"dhEvento"_s, T::ftDateTime, 0}, S("TipoEvento", 6), S("DescEvento", 100), I("nSeqEvento"),
            S("versaoEvento", 10), I("cStat"), S("xMotivo", 100), S("nProt", 20),
            {u"dhRegEvento"_s, T::ftDateTime, 0}, {u"xJust"_s, T::ftBlob, 0}, {u"xCondUso"_s, T::ftBlob, 0},
            {u"xCorrecao"_s, T::ftBlob, 0}};
}

Campos camposInutilizacao()
{
    return {S("ID", 44), S("CNPJ", 20), S("nProt", 20), I("Modelo"), I("Serie"), I("Ano"), I("nNFIni"),
            I("nNFFin"), S("xJust", 50), S("versao", 20), S("TpAmb", 32), S("verAplic", 20), I("cStat"),
            S("xMotivo", 50), S("cUF", 2), {u"dhRecbto"_s, T::ftDateTime, 0}};
}

QString textoDoAmbiente(TVIVoTipoAmbiente a)
{
    return a == TVIVoTipoAmbiente::taProducao ? u"PRODUÇÃO"_s : u"HOMOLOGAÇÃO - SEM VALOR FISCAL"_s;
}

// These status codes put the cancelled message on the print; the owner's Cancelada option has the
// same effect without them.
bool cancelado(int cStat) { return cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155; }
bool denegado(int cStat) { return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303; }

struct Mensagens
{
    QString vazio;
    QString invalido;
};

// The first text is for a blank template name and the second, with %1 for the name, for one that
// matches no layout. DANFE leaves the switch and shares the final return with a value outside the
// enumeration.
Mensagens mensagensDe(TTipoModeloFR tipo)
{
    switch (tipo) {
    case TTipoModeloFR::Evento:
        return {u"Caminho do arquivo de impressão do EVENTO não assinalado."_s,
                u"Caminho do arquivo de impressão do EVENTO \"%1\" inválido."_s};
    case TTipoModeloFR::Inutilizacao:
        return {u"Caminho do arquivo de impressão de INUTILIZAÇÃO não assinalado."_s,
                u"Caminho do arquivo de impressão de INUTILIZAÇÃO \"%1\" inválido."_s};
    case TTipoModeloFR::DANFE: break;
    }
    return {u"Caminho do arquivo de impressão do DANFE não assinalado."_s,
            u"Caminho do arquivo de impressão do DANFE \"%1\" inválido."_s};
}

} // namespace

TVIVoNFeFRClass::TVIVoNFeFRClass(TVIVoDFeDANFeReport *AOwner)
    : FDANFEClassOwner(AOwner)
{
    // The owner is dereferenced without a check in most methods, so a null one is refused here,
    // once. It is not owned and has to outlive this object.
    if (!AOwner)
        throw EVIVoNFeException(u"AOwner deve ser do tipo TVIVoDFeDANFeReport"_s);

    cdsIdentificacao.DefinirCampos(
        {S("Id", 44), F("Versao"), S("Chave", 60), S("cUF", 2), S("cNF", 9), S("NatOp", 60), S("IndPag", 1),
         S("Mod_", 2), S("Serie", 3), S("NNF", 11), S("DEmi", 19), S("DSaiEnt", 10), S("TpNF", 1),
         S("CMunFG", 7), S("TpImp", 1), S("TpEmis", 1), S("CDV", 1), S("TpAmb", 1), S("FinNFe", 1),
         S("ProcEmi", 1), S("VerProc", 6), S("HoraSaida", 10), S("MensagemFiscal", 200), S("URL", 1000),
         S("xPed", 20)});
    // The field list is put together in three parts so that the address block stays the same as
    // the recipient's apart from the width of IE.
    Campos emitente{S("CNPJ", 18), S("XNome", 60), S("XFant", 60)};
    emitente += camposEndereco(15);
    emitente += {S("IM", 15), S("IEST", 15), S("CRT", 1), S("DESCR_CST", 30), S("DADOS_ENDERECO", 1000)};
    cdsEmitente.DefinirCampos(emitente);
    Campos destinatario{S("CNPJCPF", 20), S("XNome", 60)};
    destinatario += camposEndereco(18);
    destinatario += S("Consumidor", 400);
    cdsDestinatario.DefinirCampos(destinatario);
    cdsDadosProdutos.DefinirCampos(
        {S("CProd", 60), S("cEAN", 60), S("XProd", 120), S("infAdProd", 1000), S("NCM", 9), S("EXTIPI", 8),
         S("genero", 8), S("CFOP", 4), S("UCom", 6), F("QCom"), F("VUnCom"), S("VProd", 18), S("cEANTrib", 60),
         S("UTrib", 6), F("QTrib"), F("vUnTrib"), S("vFrete", 18), S("vOutro", 18), S("vSeg", 18),
         S("vDesc", 18), S("ORIGEM", 1), S("CST", 3), S("vBC", 18), S("pICMS", 18), S("vICMS", 18),
         S("vIPI", 18), S("vIPIDevol", 18), S("pIPI", 18), S("VTotTrib", 18), S("ChaveNFe", 50),
         S("vISSQN", 18), S("vBcISSQN", 18), S("vBcST", 18), S("pMVAST", 18), S("pICMSST", 18),
         S("vICMSST", 18), S("DescricaoProduto", 10000), S("Unidade", 14), S("Quantidade", 50),
         S("ValorUnitario", 50), S("ValorLiquido", 18), S("ValorAcrescimos", 18), S("ValorDescontos", 18),
         S("xPed", 15), S("nItemPed", 6)});
    cdsParametros.DefinirCampos(
        {S("poscanhoto", 1), S("ResumoCanhoto", 200), S("Mensagem0", 60), S("Imagem", 256), S("Sistema", 300),
         S("Usuario", 60), S("Site", 60), S("Email", 60), S("Desconto", 60), S("TotalLiquido", 60),
         S("ChaveAcesso_Descricao", 90), S("Contingencia_ID", 36), S("Contingencia_Descricao", 60),
         S("Contingencia_Valor", 60), I("LinhasPorPagina"), S("LogoExpandido", 1), S("DESCR_CST", 30),
         S("ConsultaAutenticidade", 300), S("sDisplayFormat", 25), I("iFormato"), I("Casas_qCom"),
         I("Casas_vUnCom"), S("Mask_qCom", 30), S("Mask_vUnCom", 30), {u"LogoCarregado"_s, T::ftBlob, 0},
         {u"QrCodeCarregado"_s, T::ftGraphic, 1000}, S("QrCodeLateral", 1), S("ImprimeEm1Linha", 1),
         S("ImprimeEmDuasLinhas", 1), S("DescricaoViaEstabelec", 30), I("QtdeItens"),
         S("ExpandirDadosAdicionaisAuto", 1), I("ImprimeDescAcrescItem"), S("nProt", 30),
         {u"dhRecbto"_s, T::ftDateTime, 0}, S("poscanhotolayout", 1),
         {u"ExibeICMSDesoneradoComoDesconto"_s, T::ftBoolean, 0}});
    cdsDuplicatas.DefinirCampos({S("NDup", 60), S("DVenc", 10), F("VDup"), S("ChaveNFe", 50)});
    cdsCalculoImposto.DefinirCampos({F("VBC"), F("VICMS"), F("VBCST"), F("VST"), F("VProd"), F("VFrete"),
                                     F("VSeg"), F("VDesc"), F("vICMSDeson"), F("VII"), F("VIPI"), F("VPIS"),
                                     F("VCOFINS"), F("VOutro"), F("VNF"), F("VTotTrib"), F("VTribPerc"),
                                     S("VTribFonte", 100), F("vTotPago"), F("vTroco"), F("ValorApagar"),
                                     F("VFCP"), F("VFCPST"), F("VFCPSTRet"), F("VIPIDevol")});
    cdsTransportador.DefinirCampos({S("ModFrete", 20), S("CNPJCPF", 18), S("XNome", 60), S("IE", 15),
                                    S("XEnder", 60), S("XMun", 60), S("UF", 2)});
    cdsVeiculo.DefinirCampos({S("PLACA", 8), S("UF", 2), S("RNTC", 20)});
    cdsVolumes.DefinirCampos({F("QVol"), S("Esp", 60), S("Marca", 60), S("NVol", 60), F("PesoL"), F("PesoB")});
    cdsISSQN.DefinirCampos({F("vSERV"), F("vBC"), F("vISS"), F("vDescIncond"), F("vISSRet")});
    cdsFatura.DefinirCampos(
        {I("iForma"), S("Pagamento", 20), S("nFat", 60), F("vOrig"), F("vDesc"), F("vLiq")});
    cdsLocalRetirada.DefinirCampos(camposLocal());
    cdsLocalEntrega.DefinirCampos(camposLocal());
    cdsInformacoesAdicionais.DefinirCampos({S("OBS", 6900), I("LinhasOBS"), S("MensagemSEFAZ", 200)});
    cdsPagamento.DefinirCampos(
        {S("tPag", 50), F("vPag"), F("vTroco"), S("CNPJ", 50), S("tBand", 50), S("cAut", 20)});
    // Eventos and Inutilizacao get their fields when they are loaded.
    for (TDataSetFR *ds : DataSets())
        if (ds != &cdsEventos && ds != &cdsInutilizacao)
            ds->Recriar();
}

TVIVoNFeFRClass::~TVIVoNFeFRClass() = default;

QList<TDataSetFR *> TVIVoNFeFRClass::DataSets()
{
    // The list holds pointers to members, so it stays valid only as long as this object. A new
    // dataset has to be added here, or DataSet will not find it and the clean-up for an event
    // without its note will pass it by.
    return {&cdsIdentificacao, &cdsEmitente,      &cdsDestinatario,    &cdsDadosProdutos,
            &cdsCalculoImposto, &cdsTransportador, &cdsVeiculo,         &cdsVolumes,
            &cdsEventos,        &cdsISSQN,         &cdsFatura,          &cdsLocalRetirada,
            &cdsLocalEntrega,   &cdsInformacoesAdicionais, &cdsPagamento, &cdsParametros,
            &cdsDuplicatas,     &cdsInutilizacao};
}

const TDataSetFR *TVIVoNFeFRClass::DataSet(const QString &userName) const
{
    // The cast is needed because DataSets is not const; nothing is changed here. Names are
    // compared without regard to case, and an unknown name gives nullptr.
    for (TDataSetFR *ds : const_cast<TVIVoNFeFRClass *>(this)->DataSets())
        if (ds->UserName().compare(userName, Qt::CaseInsensitive) == 0)
            return ds;
    return nullptr;
}

void TVIVoNFeFRClass::SetDataSetsToFrxReport()
{
    // CarregarModelo and PrepareReportEvento call this before they load, so the registered list is
    // there when the layout is built.
    m_registrados = DataSets();
}

bool TVIVoNFeFRClass::DonoDANFE() const
{
    return dynamic_cast<const TVIVoNFeDANFEClass *>(FDANFEClassOwner) != nullptr;
}

bool TVIVoNFeFRClass::DonoDANFCe() const
{
    return dynamic_cast<const TVIVoNFeDANFCEClass *>(FDANFEClassOwner) != nullptr;
}

const IComponenteNFe &TVIVoNFeFRClass::Componente() const
{
    // Methods that need the linked component come through here and raise this exception when it is
    // missing. Those that can do without it, such as TextoQRCode, test the link themselves.
    if (!FDANFEClassOwner->VIVoNFe())
        throw EVIVoNFeDANFEFR(u"Propriedade VIVoNFe não assinalada."_s);
    return *FDANFEClassOwner->VIVoNFe();
}

// Gives the name in capitals without accents: "São João d'Oeste" becomes "SAO JOAO D'OESTE". ASCII
// letters, digits, spaces, apostrophes and hyphens are kept, other ASCII signs such as a full stop
// are dropped, and a character above 127 that is not in the table becomes a space.
QString TVIVoNFeFRClass::NormalizarNomeMunicipio(const QString &nome)
{
    static const std::pair<const char16_t *, QChar> trocas[] = {
        {u"ÀÁÂÃÄÅàáâãäå", u'A'}, {u"Çç", u'C'},     {u"ÈÉÊËèéêë", u'E'}, {u"ÌÍÎÏìíîï", u'I'},
        {u"Ññ", u'N'},           {u"ÒÓÔÕÖòóôõö", u'O'}, {u"ÙÚÛÜùúûü", u'U'}, {u"YÝýÿ", u'Y'}};
    QString r;
    r.reserve(nome.size());
    for (QChar c : nome) {
        bool trocado = false;
        for (const auto &[de, para] : trocas) {
            if (QStringView(de).contains(c)) {
                r += para;
                trocado = true;
                break;
            }
        }
        // The replacement is already in the result, so the tests below must not see the character
        // again; an accented letter is above 127 and would add a space after its replacement.
        if (trocado)
            continue;
        const char16_t u = c.unicode();
        const bool letra = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (letra || (u >= '0' && u <= '9') || u == ' ' || u == '\'' || u == '-')
            r += c.toUpper();
        else if (u > 127)
            r += u' ';
    }
    return r;
}

// ------------------------------------------------------------------ header datasets

void TVIVoNFeFRClass::CarregaDadosNFe()
{
    // The order matters in two places: the items look for loaded parameters and would load them
    // themselves, and the recipient reads the model back from the identification dataset.
    CarregaDadosParametros();
    CarregaDadosIdentificacao();
    CarregaDadosEmitente();
    CarregaDadosDestinatario();
    CarregaDadosProdutos();
    CarregaDadosCalculoImposto();
    CarregaDadosTransportador();
    CarregaDadosVeiculo();
    CarregaDadosVolumes();
    CarregaDadosDuplicatas();
    CarregaDadosISSQN();
    CarregaDadosLocalRetirada();
    CarregaDadosLocalEntrega();
    CarregaDadosFatura();
    CarregaDadosPagamento();
    CarregaDadosInformacoesAdicionais();
}

void TVIVoNFeFRClass::CarregaDadosIdentificacao()
{
    TDataSetFR &ds = cdsIdentificacao;
    // The dataset is recreated before the null check, so a call without a note does not leave the
    // previous note's row in place. The other loaders follow the same order.
    ds.Recriar();
    if (!FNFe)
        return;
    const TNFe &nfe = *FNFe;
    const TIde &ide = nfe.Ide;
    ds.Append();
    ds.Set(u"Id"_s, digitsOnly(nfe.infNFe.ID));
    ds.Set(u"Versao"_s, nfe.infNFe.Versao);
    ds.Set(u"Chave"_s, vx::dfe::FormatarChaveAcesso(nfe.infNFe.ID));
    ds.Set(u"cUF"_s, n(ide.cUF));
    ds.Set(u"cNF"_s, n(ide.cNF));
    ds.Set(u"NatOp"_s, ide.natOp);
    ds.Set(u"IndPag"_s, IndpagToStr(ide.indPag));
    ds.Set(u"Mod_"_s, n(ide.modelo));
    ds.Set(u"Serie"_s, n(ide.serie));
    const auto *danfe = dynamic_cast<const TVIVoNFeDANFEClass *>(FDANFEClassOwner);
    ds.Set(u"NNF"_s, FormatarNumeroNF(ide.nNF, danfe && danfe->FormatarNumeroDocumento));
    // The moment as the document states it, in the shop state's offset.
    const QDateTime emissao = vx::dfe::FusoHorario::NaUF(CUFtoUF(ide.cUF), ide.dEmi);
    // The consumer receipt (model 65) shows the time of issue as well; the NF-e shows the date
    // alone.
    ds.Set(u"DEmi"_s, ide.modelo == 65 ? FormatarDataHora(emissao) : FormatarData(emissao));
    ds.Set(u"DSaiEnt"_s, FormatarData(ide.dSaiEnt));
    ds.Set(u"TpNF"_s, tpNFToStr(ide.tpNF));
    ds.Set(u"CMunFG"_s, n(ide.cMunFG));
    ds.Set(u"TpImp"_s, TpImpToStr(ide.tpImp));
    ds.Set(u"TpEmis"_s, TpEmisToStr(ide.tpEmis));
    ds.Set(u"CDV"_s, n(ide.cDV));
    ds.Set(u"TpAmb"_s, TpAmbToStr(ide.tpAmb));
    ds.Set(u"FinNFe"_s, FinNFeToStr(ide.finNFe));
    ds.Set(u"ProcEmi"_s, procEmiToStr(ide.procEmi));
    ds.Set(u"VerProc"_s, ide.verProc);
    QString hora;
    // Version 2.0 keeps the time of departure in a field of its own, while the others carry it
    // inside dSaiEnt. There, midnight is read as no time stated: 14:30 prints "14:30:00" and 00:00
    // leaves the field empty. The fuzzy comparison is used because the version is a double.
    if (qFuzzyCompare(nfe.infNFe.Versao, 2.0)) {
        if (ide.hSaiEnt.isValid())
            hora = ide.hSaiEnt.time().toString(u"HH:mm:ss"_s);
    } else if (ide.dSaiEnt.isValid() && ide.dSaiEnt.time() != QTime(0, 0)) {
        hora = ide.dSaiEnt.time().toString(u"HH:mm:ss"_s);
    }
    ds.Set(u"HoraSaida"_s, hora);
    if (ide.modelo == 65) {
        QString mensagem;
        // Any emission type but the normal one counts as contingency here, and the notice
        // disappears as soon as the note has a protocol number.
        if (ide.tpEmis != TVIVoTipoEmissao::teNormal && nfe.procNFe.nProt.isEmpty())
            mensagem = u"EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização"_s;
        if (ide.tpAmb == TVIVoTipoAmbiente::taHomologacao)
            mensagem += CRLF + CRLF + u"EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s;
        // The test-environment text starts with two line breaks that separate it from the
        // contingency text. When it stands alone, trimmed removes them so the message does not
        // begin with blank lines.
        ds.Set(u"MensagemFiscal"_s, mensagem.trimmed());
        // The address stored in the note has precedence. Only when it is empty is the component
        // asked for one by state, environment and version, and without a linked component the
        // field stays empty.
        QString url = nfe.infNFeSupl.urlChave;
        if (url.isEmpty() && FDANFEClassOwner->VIVoNFe())
            url = FDANFEClassOwner->VIVoNFe()->GetURLConsultaNFCe(ide.cUF, ide.tpAmb, nfe.infNFe.Versao);
        ds.Set(u"URL"_s, url);
    } else {
        ds.Set(u"MensagemFiscal"_s, QString());
        ds.Set(u"URL"_s, QString());
        ds.Set(u"xPed"_s, nfe.compra.xPed);
    }
    ds.Post();
}

void TVIVoNFeFRClass::CarregaDadosEmitente()
{
    TDataSetFR &ds = cdsEmitente;
    ds.Recriar();
    if (!FNFe)
        return;
    const TEmit &e = FNFe->Emit;
    const TEndereco &end = e.EnderEmit;
    ds.Append();
    ds.Set(u"CNPJ"_s, FormatarCNPJouCPF(e.CNPJCPF));
    // The owner's rule chooses between the legal name and the trade name; XFant still carries the
    // trade name on its own.
    ds.Set(u"XNome"_s, FDANFEClassOwner->ManterNomeImpresso(e.xNome, e.xFant));
    ds.Set(u"XFant"_s, e.xFant);
    gravarEndereco(ds, end);
    ds.Set(u"IE"_s, e.IE);
    ds.Set(u"IM"_s, e.IM);
    ds.Set(u"IEST"_s, e.IEST);
    ds.Set(u"CRT"_s, CRTToStr(e.CRT));
    // An emitter under Simples Nacional or MEI may print CSOSN codes in the item column, so the
    // column heading names both codes.
    const bool simples = e.CRT == TpcnCRT::crtSimplesNacional || e.CRT == TpcnCRT::crtMEI;
    ds.Set(u"DESCR_CST"_s, simples ? u"CSOSN / CST"_s : u"CST"_s);
    // Reads the values back from the row being filled, so the address text uses the already
    // formatted CEP, phone and city name. It must therefore come after gravarEndereco.
    auto campo = [&](const char *nome) { return ds.Get(QString::fromLatin1(nome)).toString().trimmed(); };
    QString endereco = campo("XLgr") + u", "_s + campo("Nro");
    if (!campo("XCpl").isEmpty())
        endereco += u", "_s + campo("XCpl");
    // With street "Rua A", number "10", no complement, district "Centro", city "São Paulo" and
    // state "SP", the text starts "Rua A, 10 - Centro - SAO PAULO - SP - CEP: ". A bare CR
    // separates the printed lines, and the site and e-mail add a line each only when they are not
    // blank.
    endereco += u" - "_s + campo("XBairro") + u" - "_s + campo("XMun") + u" - "_s + campo("UF") + u" - CEP: "_s +
                campo("CEP") + u'\r' + u" Fone: "_s + campo("Fone");
    if (!FDANFEClassOwner->Site.trimmed().isEmpty())
        endereco += u'\r' + FDANFEClassOwner->Site.trimmed();
    if (!FDANFEClassOwner->Email.trimmed().isEmpty())
        endereco += u'\r' + FDANFEClassOwner->Email.trimmed();
    ds.Set(u"DADOS_ENDERECO"_s, endereco);
    ds.Post();
}

void TVIVoNFeFRClass::CarregaDadosDestinatario()
{
    TDataSetFR &ds = cdsDestinatario;
    ds.Recriar();
    if (!FNFe)
        return;
    const TDest &dest = FNFe->Dest;
    const TEndereco &end = dest.EnderDest;
    ds.Append();
    // A foreign identification replaces the CNPJ or CPF and is printed as it comes, without the
    // digit mask.
    ds.Set(u"CNPJCPF"_s, !dest.idEstrangeiro.isEmpty() ? dest.idEstrangeiro : FormatarCNPJouCPF(dest.CNPJCPF));
    ds.Set(u"XNome"_s, dest.xNome);
    gravarEndereco(ds, end);
    ds.Set(u"IE"_s, dest.IE);
    QString consumidor;
    // Taken from the identification dataset and not from FNFe, so that dataset has to be loaded
    // first. For the other models the field stays empty.
    if (cdsIdentificacao.Texto(u"Mod_"_s) == u"65") {
        auto campo = [&](const char *nome) { return ds.Get(QString::fromLatin1(nome)).toString().trimmed(); };
        // Three cases in order: a foreign buyer, a buyer without any document, and one with a CPF
        // or CNPJ. The kind is told by the raw length, as the formatted text holds punctuation: 11
        // characters make a CPF, any other length a CNPJ.
        if (!dest.idEstrangeiro.trimmed().isEmpty())
            consumidor = u"ESTRANGEIRO: "_s + campo("CNPJCPF") + u' ' + campo("XNome");
        else if (campo("CNPJCPF").isEmpty())
            consumidor = u"CONSUMIDOR NÃO IDENTIFICADO"_s;
        else
            consumidor = (dest.CNPJCPF.size() == 11 ? u"CONSUMIDOR CPF: "_s : u"CONSUMIDOR CNPJ: "_s) +
                         campo("CNPJCPF") + u' ' + campo("XNome");
        // Address lines are added one by one and only when their leading field has a value, so a
        // receipt with just a CPF prints a single line.
        if (!campo("XLgr").isEmpty())
            consumidor += u'\r' + campo("XLgr") + u", "_s + campo("Nro");
        if (!campo("XCpl").isEmpty())
            consumidor += u'\r' + campo("XCpl");
        if (!campo("XMun").isEmpty())
            consumidor += u'\r' + campo("XBairro") + u" - "_s + campo("XMun") + u'/' + campo("UF");
    }
    ds.Set(u"Consumidor"_s, consumidor);
    ds.Post();
}

namespace {

// Shared loader of the pick-up and delivery places. An empty street means the note states no such
// place, and the dataset then has no row at all instead of a blank one.
void carregarLocal(TDataSetFR &ds, const TLocal *local)
{
    ds.Recriar();
    if (!local || local->xLgr.isEmpty())
        return;
    ds.Append();
    ds.Set(u"CNPJ"_s, FormatarCNPJouCPF(local->CNPJCPF));
    ds.Set(u"XLgr"_s, local->xLgr);
    ds.Set(u"Nro"_s, local->nro);
    ds.Set(u"XCpl"_s, local->xCpl);
    ds.Set(u"XBairro"_s, local->xBairro);
    ds.Set(u"CMun"_s, n(local->cMun));
    ds.Set(u"XMun"_s, TVIVoNFeFRClass::NormalizarNomeMunicipio(local->xMun));
    ds.Set(u"UF"_s, local->UF);
    ds.Set(u"XNome"_s, local->xNome);
    ds.Set(u"CEP"_s, FormatarCEP(local->CEP));
    ds.Set(u"XPais"_s, local->xPais);
    ds.Set(u"Fone"_s, FormatarFone(local->fone));
    ds.Set(u"IE"_s, local->IE);
    ds.Post();
}

} // namespace

void TVIVoNFeFRClass::CarregaDadosLocalRetirada()
{
    // A null pointer tells carregarLocal that there is no note; the group itself is a member of
    // the note and is never null.
    carregarLocal(cdsLocalRetirada, FNFe ? &FNFe->Retirada : nullptr);
}

void TVIVoNFeFRClass::CarregaDadosLocalEntrega()
{
    carregarLocal(cdsLocalEntrega, FNFe ? &FNFe->Entrega : nullptr);
}

void TVIVoNFeFRClass::CarregaDadosTransportador()
{
    TDataSetFR &ds = cdsTransportador;
    ds.Recriar();
    if (!FNFe)
        return;
    const TTransp &t = FNFe->Transp;
    bool ok = false;
    const TpcnVersaoDF versao = DblToVersaoDF(ok, FNFe->infNFe.Versao);
    ds.Append();
    // The wording of the freight mode is asked for together with the layout version of the note,
    // which is why the version is converted first.
    ds.Set(u"ModFrete"_s, modFreteToDesStr(t.modFrete, versao));
    ds.Set(u"CNPJCPF"_s, FormatarCNPJouCPF(t.Transporta.CNPJCPF));
    ds.Set(u"XNome"_s, t.Transporta.xNome);
    ds.Set(u"IE"_s, t.Transporta.IE);
    ds.Set(u"XEnder"_s, t.Transporta.xEnder);
    ds.Set(u"XMun"_s, NormalizarNomeMunicipio(t.Transporta.xMun));
    ds.Set(u"UF"_s, t.Transporta.UF);
    ds.Post();
}

void TVIVoNFeFRClass::CarregaDadosVeiculo()
{
    TDataSetFR &ds = cdsVeiculo;
    ds.Recriar();
    if (!FNFe)
        return;
    const TveicTransp &v = FNFe->Transp.veicTransp;
    // One row is written for a note even when no vehicle is stated, with its fields empty. The
    // volumes, by contrast, get one row each and may have none.
    ds.Append();
    ds.Set(u"PLACA"_s, v.placa);
    ds.Set(u"UF"_s, v.UF);
    ds.Set(u"RNTC"_s, v.RNTC);
    ds.Post();
}

void TVIVoNFeFRClass::CarregaDadosVolumes()
{
    TDataSetFR &ds = cdsVolumes;
    ds.Recriar();
    if (!FNFe)
        return;
    for (int i = 0; i < FNFe->Transp.Vol.Count(); ++i) {
        const TVolCollectionItem &v = FNFe->Transp.Vol[i];
        ds.Append();
        // qVol is turned into a double because the field is a float, as are the two weights.
        ds.Set(u"QVol"_s, double(v.qVol));
        ds.Set(u"Esp"_s, v.esp);
        ds.Set(u"Marca"_s, v.marca);
        ds.Set(u"NVol"_s, v.nVol);
        ds.Set(u"PesoL"_s, d(v.pesoL));
        ds.Set(u"PesoB"_s, d(v.pesoB));
        ds.Post();
    }
}

// ------------------------------------------------------------------ items, taxes, billing

void TVIVoNFeFRClass::CarregaDadosProdutos()
{
    // Lets this loader run on its own: the parameters hold the decimals and masks that belong to
    // the item columns. Inside CarregaDadosNFe they are already loaded and this is skipped.
    if (!cdsParametros.Ativo() || cdsParametros.RecordCount() == 0)
        CarregaDadosParametros();
    TDataSetFR &ds = cdsDadosProdutos;
    ds.Recriar();
    if (!FNFe)
        return;
    const auto *danfce = dynamic_cast<const TVIVoNFeDANFCEClass *>(FDANFEClassOwner);
    // A receipt without its items keeps the dataset recreated but empty; the totals and payments
    // come from other datasets and are not affected.
    if (danfce && !danfce->ImprimeItens)
        return;
    // Null when the owner is a consumer receipt. The options read through it below exist only on
    // the DANFE class, so each use is guarded.
    const auto *danfe = dynamic_cast<const TVIVoNFeDANFEClass *>(FDANFEClassOwner);
    const TVIVoDFeDANFeReport &o = *FDANFEClassOwner;
    const TNFe &nfe = *FNFe;
    const QString quebra = o.CaractereQuebraDeLinha();
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem &det = nfe.Det[i];
        const TProd &p = det.Prod;
        const TICMS &icms = det.Imposto.ICMS;
        ds.Append();
        ds.Set(u"ChaveNFe"_s, nfe.infNFe.ID);
        // This and the other Manter calls leave the text rules to the owner, so its options and
        // overrides decide what the column shows.
        ds.Set(u"CProd"_s, o.ManterCodigo(p.cEAN, p.cProd));
        ds.Set(u"cEAN"_s, p.cEAN);
        // Line breaks inside the product name are turned into a bare CR, the break used in the
        // other printed texts of these datasets.
        ds.Set(u"XProd"_s, o.TrocarQuebraDeLinha(p.xProd, u"\r"_s));
        ds.Set(u"VProd"_s, o.ManterVprod(p.vProd, p.vDesc));
        ds.Set(u"VTotTrib"_s, o.ManterdvTotTrib(det.Imposto.vTotTrib));
        ds.Set(u"infAdProd"_s, o.ManterinfAdProd(nfe, i));
        ds.Set(u"DescricaoProduto"_s, o.ManterXProd(nfe, i));
        ds.Set(u"NCM"_s, p.NCM);
        ds.Set(u"EXTIPI"_s, p.EXTIPI);
        ds.Set(u"CFOP"_s, p.CFOP);
        ds.Set(u"genero"_s, QString());
        ds.Set(u"UCom"_s, p.uCom);
        ds.Set(u"QCom"_s, d(p.qCom));
        ds.Set(u"VUnCom"_s, p.vUnCom.toDouble());
        ds.Set(u"cEANTrib"_s, p.cEANTrib);
        ds.Set(u"UTrib"_s, p.uTrib);
        ds.Set(u"QTrib"_s, d(p.qTrib));
        ds.Set(u"vUnTrib"_s, p.vUnTrib.toDouble());
        ds.Set(u"vFrete"_s, FormatarMoeda(p.vFrete));
        ds.Set(u"vSeg"_s, FormatarMoeda(p.vSeg));
        ds.Set(u"vOutro"_s, FormatarMoeda(p.vOutro));
        // The quantities are Currency values and the formatting functions take a Decimal, so they
        // are converted once here. The unit prices are passed on without conversion.
        const Decimal qCom = Decimal::fromCurrency(p.qCom);
        const Decimal qTrib = Decimal::fromCurrency(p.qTrib);
        // The commercial unit, quantity and price are the starting values; they stand for a
        // receipt and for iuComercial.
        QString unidade = p.uCom;
        QString quantidade = o.FormatarQuantidade(qCom, true);
        QString unitario = o.FormatarValorUnitario(p.vUnCom);
        if (danfe) {
            switch (danfe->ImprimeValor) {
            case TImprimirUnidQtdeValor::iuComercial: break;
            case TImprimirUnidQtdeValor::iuTributavel:
                unidade = p.uTrib;
                quantidade = o.FormatarQuantidade(qTrib, true);
                unitario = o.FormatarValorUnitario(p.vUnTrib);
                break;
            case TImprimirUnidQtdeValor::iuComercialETributavel:
                // Both sets are shown only when the units differ. Sold by "CX" and taxed by "UN",
                // the three columns carry both values; with "UN" in both, the commercial values
                // set above stay alone.
                if (p.uCom != p.uTrib) {
                    unidade = o.ManterUnidades(p.uCom, p.uTrib);
                    quantidade = o.ManterQuantidades(qCom, qTrib);
                    unitario = o.ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
                }
                break;
            }
        }
        ds.Set(u"Unidade"_s, unidade);
        ds.Set(u"Quantidade"_s, quantidade);
        ds.Set(u"ValorUnitario"_s, unitario);
        // On a DANFE the owner may turn the discount into a percentage: 5.00 off 10 units at 5.00
        // is 10 percent of 50.00 and prints as 10. The heading in the parameters follows the same
        // option. A receipt prints the amount.
        ds.Set(u"vDesc"_s, FormatarMoeda(danfe ? danfe->ManterVDesc(p.vDesc, p.vUnCom, p.qCom) : p.vDesc));
        ds.Set(u"ORIGEM"_s, OrigToStr(icms.orig));
        // Both codes are passed with the emitter's tax regime, and the owner returns the one text
        // for the column.
        ds.Set(u"CST"_s, o.ManterCst(nfe.Emit.CRT, icms.CSOSN, icms.CST));
        ds.Set(u"vBC"_s, FormatarMoeda(icms.vBC));
        ds.Set(u"pICMS"_s, FormatarMoeda(icms.pICMS));
        ds.Set(u"vICMS"_s, FormatarMoeda(icms.vICMS));
        ds.Set(u"vBcST"_s, FormatarMoeda(icms.vBCST));
        ds.Set(u"pMVAST"_s, FormatarMoeda(icms.pMVAST));
        ds.Set(u"pICMSST"_s, FormatarMoeda(icms.pICMSST));
        ds.Set(u"vICMSST"_s, FormatarMoeda(icms.vICMSST));
        ds.Set(u"vIPI"_s, FormatarMoeda(det.Imposto.IPI.vIPI));
        ds.Set(u"pIPI"_s, FormatarMoeda(det.Imposto.IPI.pIPI));
        ds.Set(u"vIPIDevol"_s, FormatarMoeda(det.vIPIDevol));
        ds.Set(u"vISSQN"_s, FormatarMoeda(det.Imposto.ISSQN.vISSQN));
        ds.Set(u"vBcISSQN"_s, FormatarMoeda(det.Imposto.ISSQN.vBC));
        ds.Set(u"ValorDescontos"_s, FormatarMoeda(o.CalcularValorDescontoItem(nfe, i)));
        ds.Set(u"ValorLiquido"_s, FormatarMoeda(o.CalcularValorLiquidoItem(nfe, i)));
        // The additions are summed here from three fields: other costs of 1.00, freight of 5.00
        // and insurance of 0.50 print as 6.50.
        ds.Set(u"ValorAcrescimos"_s, FormatarMoeda(p.vOutro + p.vFrete + p.vSeg));
        ds.Set(u"xPed"_s, p.xPed);
        ds.Set(u"nItemPed"_s, p.nItemPed);
        ds.Post();
    }
    Q_UNUSED(quebra);
}

namespace {

// The change stated in the note comes first. When it is zero, a receipt falls back on the vTroco
// option of its component, and a DANFE has no change. The totals and the payment rows both use
// this rule, so they agree.
vx::Currency trocoDe(const TNFe &nfe, const TVIVoDFeDANFeReport *dono)
{
    if (!nfe.pag.vTroco.isZero())
        return nfe.pag.vTroco;
    if (const auto *danfce = dynamic_cast<const TVIVoNFeDANFCEClass *>(dono))
        return danfce->vTroco;
    return {};
}

} // namespace

void TVIVoNFeFRClass::CarregaDadosCalculoImposto()
{
    TDataSetFR &ds = cdsCalculoImposto;
    ds.Recriar();
    if (!FNFe)
        return;
    const TICMSTot &t = FNFe->Total.ICMSTot;
    ds.Append();
    ds.Set(u"VBC"_s, d(t.vBC));
    ds.Set(u"VICMS"_s, d(t.vICMS));
    ds.Set(u"VBCST"_s, d(t.vBCST));
    ds.Set(u"VST"_s, d(t.vST));
    ds.Set(u"VProd"_s, d(t.vProd));
    ds.Set(u"VFrete"_s, d(t.vFrete));
    ds.Set(u"VSeg"_s, d(t.vSeg));
    ds.Set(u"VDesc"_s, d(t.vDesc));
    ds.Set(u"vICMSDeson"_s, d(t.vICMSDeson));
    ds.Set(u"VII"_s, d(t.vII));
    ds.Set(u"VIPI"_s, d(t.vIPI));
    ds.Set(u"VPIS"_s, d(t.vPIS));
    ds.Set(u"VCOFINS"_s, d(t.vCOFINS));
    ds.Set(u"VOutro"_s, d(t.vOutro));
    ds.Set(u"VNF"_s, d(t.vNF));
    // The approximate tax total is written for an NF-e only when the owner prints taxes the normal
    // way, but for a consumer receipt in any case. frxReportBeforePrint hides the ValorTributos
    // control of a receipt when this number is not above zero.
    if (FDANFEClassOwner->ImprimeTributos == TpcnTributos::trbNormal || FNFe->Ide.modelo == 65)
        ds.Set(u"VTotTrib"_s, d(t.vTotTrib));
    ds.Set(u"ValorApagar"_s, d(t.vNF));
    ds.Set(u"VFCP"_s, d(t.vFCP));
    ds.Set(u"VFCPST"_s, d(t.vFCPST));
    ds.Set(u"VFCPSTRet"_s, d(t.vFCPSTRet));
    ds.Set(u"VIPIDevol"_s, d(t.vIPIDevol));
    // The percentage follows the TributosPercentual options, which only the DANFE class has; a
    // receipt leaves the field unset.
    if (const auto *danfe = dynamic_cast<const TVIVoNFeDANFEClass *>(FDANFEClassOwner))
        ds.Set(u"VTribPerc"_s, d(danfe->ManterVTribPerc(t.vTotTrib, t.vProd, t.vNF)));
    if (!FDANFEClassOwner->FonteTributos.isEmpty())
        ds.Set(u"VTribFonte"_s, u"(Fonte: "_s + FDANFEClassOwner->FonteTributos + u')');
    const vx::Currency troco = trocoDe(*FNFe, FDANFEClassOwner);
    ds.Set(u"vTroco"_s, d(troco));
    // The amount handed over is worked out from the change, not summed from the payments: a note
    // of 95.00 with 5.00 of change gives 100.00.
    ds.Set(u"vTotPago"_s, d(troco + t.vNF));
    ds.Post();
}

void TVIVoNFeFRClass::CarregaDadosISSQN()
{
    TDataSetFR &ds = cdsISSQN;
    ds.Recriar();
    if (!FNFe)
        return;
    const TISSQNtot &t = FNFe->Total.ISSQNtot;
    ds.Append();
    ds.Set(u"vSERV"_s, d(t.vServ));
    ds.Set(u"vBC"_s, d(t.vBC));
    ds.Set(u"vISS"_s, d(t.vISS));
    ds.Set(u"vDescIncond"_s, d(t.vDescIncond));
    ds.Set(u"vISSRet"_s, d(t.vISSRet));
    ds.Post();
}

void TVIVoNFeFRClass::CarregaDadosFatura()
{
    TDataSetFR &ds = cdsFatura;
    ds.Recriar();
    const auto *danfe = dynamic_cast<const TVIVoNFeDANFEClass *>(FDANFEClassOwner);
    // The invoice box exists only on a DANFE with ExibeCampoFatura on. In the other cases the
    // dataset stays without rows.
    if (!FNFe || !danfe || !danfe->ExibeCampoFatura)
        return;
    const TNFe &nfe = *FNFe;
    // The version is a double, so the small tolerance accepts a 4.0 that arrives a hair below its
    // exact value.
    const bool v4 = nfe.infNFe.Versao >= 4.0 - 1e-9;
    ds.Append();
    ds.Set(u"iForma"_s, int(nfe.Ide.indPag));
    // From version 4.0 on the box has a fixed heading; before that, the payment indicator of the
    // note gives it.
    if (v4) {
        ds.Set(u"Pagamento"_s, u"DADOS DA FATURA"_s);
    } else {
        switch (nfe.Ide.indPag) {
        case TpcnIndicadorPagamento::ipVista: ds.Set(u"Pagamento"_s, u"PAGAMENTO À VISTA"_s); break;
        case TpcnIndicadorPagamento::ipPrazo: ds.Set(u"Pagamento"_s, u"PAGAMENTO A PRAZO"_s); break;
        case TpcnIndicadorPagamento::ipOutras: ds.Set(u"Pagamento"_s, u"OUTROS"_s); break;
        default: break;
        }
    }
    const TFat &fat = nfe.Cobr.Fat;
    if (!fat.nFat.isEmpty()) {
        ds.Set(u"nFat"_s, fat.nFat);
        ds.Set(u"vOrig"_s, d(fat.vOrig));
        ds.Set(u"vDesc"_s, d(fat.vDesc));
        ds.Set(u"vLiq"_s, d(fat.vLiq));
    } else if (v4 || nfe.Ide.indPag == TpcnIndicadorPagamento::ipOutras) {
        ds.Cancel();
        return;
    }
    ds.Post();
}

void TVIVoNFeFRClass::CarregaDadosDuplicatas()
{
    TDataSetFR &ds = cdsDuplicatas;
    ds.Recriar();
    const auto *danfe = dynamic_cast<const TVIVoNFeDANFEClass *>(FDANFEClassOwner);
    // The instalments have their own option, separate from the one for the invoice box, so either
    // can be printed without the other.
    if (!FNFe || !danfe || !danfe->ExibeCampoDuplicata)
        return;
    for (int i = 0; i < FNFe->Cobr.Dup.Count(); ++i) {
        const TDupCollectionItem &dup = FNFe->Cobr.Dup[i];
        ds.Append();
        ds.Set(u"ChaveNFe"_s, FNFe->infNFe.ID);
        ds.Set(u"NDup"_s, dup.nDup);
        ds.Set(u"DVenc"_s, FormatarData(dup.dVenc));
        ds.Set(u"VDup"_s, d(dup.vDup));
        ds.Post();
    }
}

void TVIVoNFeFRClass::CarregaDadosPagamento()
{
    TDataSetFR &ds = cdsPagamento;
    ds.Recriar();
    if (!FNFe)
        return;
    // On the template-based DANFE the payment rows are loaded only for the box option (eipQuadro).
    // The test names that class alone, so a consumer receipt gets its rows whatever this option
    // says.
    if (const auto *fr = dynamic_cast<const TVIVoNFeDANFEFR *>(FDANFEClassOwner);
        fr && fr->ExibeCampoDePagamento != TpcnInformacoesDePagamento::eipQuadro)
        return;
    const auto *danfce = dynamic_cast<const TVIVoNFeDANFCEClass *>(FDANFEClassOwner);
    for (int i = 0; i < FNFe->pag.Count(); ++i) {
        const TpagCollectionItem &p = FNFe->pag[i];
        ds.Append();
        // A receipt builds the description from its DescricaoPagamentos options; a DANFE prints
        // the plain name of the payment form.
        ds.Set(u"tPag"_s, danfce ? danfce->ManterDescricaoPagamentos(p) : FormaPagamentoToDescricao(p.tPag, p.xPag));
        ds.Set(u"vPag"_s, d(p.vPag));
        ds.Set(u"CNPJ"_s, FormatarCNPJ(p.CNPJ));
        ds.Set(u"tBand"_s, BandeiraCartaoToDescStr(p.tBand));
        ds.Set(u"cAut"_s, p.cAut);
        ds.Post();
    }
    const vx::Currency troco = trocoDe(*FNFe, FDANFEClassOwner);
    // Change is added as a last row of its own, after the payments and only when it is positive. A
    // layout that sums vPag would count this row too.
    if (troco > vx::Currency()) {
        ds.Append();
        ds.Set(u"tPag"_s, u"Troco R$"_s);
        ds.Set(u"vPag"_s, d(troco));
        ds.Post();
    }
}

void TVIVoNFeFRClass::CarregaDadosInformacoesAdicionais()
{
    TDataSetFR &ds = cdsInformacoesAdicionais;
    ds.Recriar();
    if (!FNFe)
        return;
    const TNFe &nfe = *FNFe;
    const TVIVoDFeDANFeReport &o = *FDANFEClassOwner;
    QString obs;
    if (const auto *danfe = dynamic_cast<const TVIVoNFeDANFEClass *>(FDANFEClassOwner)) {
        // A note issued through one of the two virtual contingency services opens the text with a
        // bold paragraph giving the service, the time of entry and the justification. The <b> tags
        // are part of the stored text.
        const TVIVoTipoEmissao t = nfe.Ide.tpEmis;
        if (t == TVIVoTipoEmissao::teSVCAN || t == TVIVoTipoEmissao::teSVCRS)
            obs = u"<b>CONTINGÊNCIA %1 Entrada em contingência em: %2 com justificativa: %3.</b>"_s.arg(
                      t == TVIVoTipoEmissao::teSVCAN ? u"SVC-AN"_s : u"SVC-RS"_s,
                      FormatarDataHora(nfe.Ide.dhCont), nfe.Ide.xJust) +
                  CRLF;
        // The order of the calls is the printed order. The pieces are joined without a separator,
        // so each one has to bring its own line breaks.
        obs += danfe->ManterDocreferenciados(nfe) + danfe->ManterPagamentos(nfe) + danfe->ManterSuframa(nfe) +
               o.ManterInfAdFisco(nfe) + o.ManterObsFisco(nfe) + o.ManterProcreferenciado(nfe) +
               o.ManterInfContr(nfe) + o.ManterInfCompl(nfe) + danfe->ManterContingencia(nfe);
    } else {
        // A receipt has no special DANFE sections, so only the notes and observations common to
        // both kinds are joined.
        obs = o.ManterInfAdFisco(nfe) + o.ManterObsFisco(nfe) + o.ManterProcreferenciado(nfe) +
              o.ManterInfContr(nfe) + o.ManterInfCompl(nfe);
    }
    ds.Append();
    // A text of nothing but blanks and breaks counts as empty and takes the other branch.
    if (!obs.trimmed().isEmpty()) {
        const QString texto = o.TrocarQuebraDeLinha(obs, CRLF);
        // The three kinds of line break are brought to CR LF. The pair stands first in the
        // pattern, or one CR LF would count as two breaks. "A", CR LF, "B", LF splits into "A",
        // "B" and an empty piece; the last is removed, and the result has two lines, each ending
        // in CR LF.
        QStringList linhas = texto.split(QRegularExpression(u"\r\n|\r|\n"_s));
        // A text ending in a break gives no extra empty line.
        if (texto.endsWith(u'\n') || texto.endsWith(u'\r'))
            linhas.removeLast();
        QString junto;
        for (const QString &l : linhas)
            junto += l + CRLF;
        ds.Set(u"OBS"_s, junto);
        // Despite its name the field is a flag: 1 when there is text and 0 when there is none,
        // whatever the number of lines.
        ds.Set(u"LinhasOBS"_s, 1);
    } else {
        ds.Set(u"OBS"_s, QString());
        ds.Set(u"LinhasOBS"_s, 0);
    }
    QString sefaz = nfe.procNFe.xMsg;
    // The tax office's message is extended only for the template-based receipt issued offline that
    // has no protocol yet. Once the protocol number is filled in, the message stands alone.
    if (dynamic_cast<const TVIVoNFeDANFCEFR *>(FDANFEClassOwner) &&
        nfe.Ide.tpEmis == TVIVoTipoEmissao::teOffLine && nfe.procNFe.nProt.isEmpty())
        sefaz += CRLF + u"<b>EMITIDA EM CONTINGÊNCIA</b>"_s + CRLF + u"Pendente de Autorização"_s;
    ds.Set(u"MensagemSEFAZ"_s, sefaz);
    ds.Post();
}

// ------------------------------------------------------------------ parameters, event, disablement

void TVIVoNFeFRClass::AdicionaMensagem0(const QString &texto)
{
    // Adds one line to the watermark text. It reads and writes the open parameters row, so it may
    // only be called between Append and Post of CarregaDadosParametros. The final trim keeps a
    // first message from starting with a break.
    QString m = cdsParametros.Get(u"Mensagem0"_s).toString();
    if (!m.isEmpty())
        m += CRLF;
    cdsParametros.Set(u"Mensagem0"_s, (m + texto).trimmed());
}

void TVIVoNFeFRClass::CarregaDadosParametros()
{
    TDataSetFR &ds = cdsParametros;
    const TVIVoDFeDANFeReport &o = *FDANFEClassOwner;
    const auto *danfe = dynamic_cast<const TVIVoNFeDANFEClass *>(FDANFEClassOwner);
    const auto *danfce = dynamic_cast<const TVIVoNFeDANFCEClass *>(FDANFEClassOwner);
    // This dataset gets its row even without a note, since event and disablement layouts also read
    // the options from it.
    ds.Recriar();
    ds.Append();
    // Blank values are written first, because the branches below fill these fields only in some
    // cases and a reader should find an empty text in the others.
    for (const char *c : {"poscanhoto", "poscanhotolayout", "ResumoCanhoto", "Mensagem0", "Contingencia_ID"})
        ds.Set(QString::fromLatin1(c), QString());
    // Starting text for the authenticity line; the printed-form contingency types below clear it
    // again.
    ds.Set(u"ConsultaAutenticidade"_s, u"Consulta de autenticidade no portal nacional da NF-e\r"_s +
                                           PortalNFeConfigurado() + u"/portal ou no site da Sefaz autorizadora"_s);
    ds.Set(u"ExibeICMSDesoneradoComoDesconto"_s, o.ExibeICMSDesoneradoComoDesconto);
    if (danfe) {
        ds.Set(u"poscanhoto"_s, n(int(danfe->PosCanhoto)));
        ds.Set(u"poscanhotolayout"_s, n(int(danfe->PosCanhotoLayout)));
    } else if (danfce) {
        ds.Set(u"DescricaoViaEstabelec"_s, danfce->ViaConsumidor ? u"Via Consumidor"_s : u"Via Estabelecimento"_s);
    }
    // From here on the values depend on a note with an ID. Without one, as for a disablement,
    // there are no watermark messages, no protocol and no item count.
    if (FNFe && !FNFe->infNFe.ID.isEmpty()) {
        const TNFe &nfe = *FNFe;
        const TProcNFe &proc = nfe.procNFe;
        // The owner's own stub text replaces the standard summary of issue date, recipient and
        // total. With ExibeResumoCanhoto off the field keeps the blank set above.
        if (danfe && danfe->ExibeResumoCanhoto)
            ds.Set(u"ResumoCanhoto"_s, !danfe->TextoResumoCanhoto.isEmpty()
                                           ? danfe->TextoResumoCanhoto
                                           : u"Emissão: "_s + FormatarData(nfe.Ide.dEmi) + u"  Dest/Reme: "_s +
                                                 nfe.Dest.xNome + u"  Valor Total: "_s +
                                                 FormatarMoeda(nfe.Total.ICMSTot.vNF));
        // The messages pile up, one per line and in this order: a test note without protocol gets
        // "SEM VALOR FISCAL" and below it "Sem Autorização de Uso da SEFAZ".
        if (nfe.Ide.tpAmb == TVIVoTipoAmbiente::taHomologacao)
            AdicionaMensagem0(u"SEM VALOR FISCAL"_s);
        if (cancelado(proc.cStat) || o.Cancelada)
            AdicionaMensagem0(u"NFE CANCELADA"_s);
        if (denegado(proc.cStat))
            AdicionaMensagem0(u"NFe DENEGADA pelo Fisco"_s);
        if (o.Protocolo.isEmpty() && proc.nProt.isEmpty())
            AdicionaMensagem0(u"Sem Autorização de Uso da SEFAZ"_s);
        if (nfe.Ide.tpImp == TVIVoTipoImpressao::tiSimplificado)
            AdicionaMensagem0(u"EMISSÃO NORMAL"_s);

        // Number and time with one space between. When the note has neither, only the space is
        // left, and for that reason readers trim the text before testing it.
        const QString protocolo = proc.nProt + u' ' + FormatarDataHora(proc.dhRecbto);
        switch (nfe.Ide.tpEmis) {
        case TVIVoTipoEmissao::teContingencia:
        case TVIVoTipoEmissao::teFSDA: {
            // These types print a second key with the contingency data, which the linked component
            // works out from the note. The link is therefore required here, and a missing one
            // raises the exception of Componente.
            const QString chave = Componente().GerarChaveContingencia(nfe);
            ds.Set(u"ChaveAcesso_Descricao"_s, u"CHAVE DE ACESSO"_s);
            ds.Set(u"Contingencia_ID"_s, chave);
            ds.Set(u"Contingencia_Descricao"_s, u"DADOS DA NF-E"_s);
            ds.Set(u"Contingencia_Valor"_s, vx::dfe::FormatarChaveAcesso(chave));
            ds.Set(u"ConsultaAutenticidade"_s, QString());
            break;
        }
        case TVIVoTipoEmissao::teDPEC:
            // A protocol in the note means the authorisation has arrived, so it is printed instead
            // of the DPEC registration number. Without it, the owner's Protocolo text serves as
            // that number.
            if (!proc.nProt.isEmpty()) {
                ds.Set(u"Contingencia_Descricao"_s, u"PROTOCOLO DE AUTORIZAÇÃO DE USO"_s);
                ds.Set(u"Contingencia_Valor"_s, protocolo);
            } else {
                ds.Set(u"Contingencia_Descricao"_s, u"NÚMERO DE REGISTRO DPEC"_s);
                if (!o.Protocolo.isEmpty()) {
                    ds.Set(u"Contingencia_Valor"_s, o.Protocolo);
                    // The NFC-e prints its protocol line from nProt: the
                    // state's answer for the key, as the caller wrote it.
                    ds.Set(u"nProt"_s, o.Protocolo.trimmed());
                }
            }
            break;
        case TVIVoTipoEmissao::teOffLine:
            // An offline receipt that is still unauthorised stores just a blank here, and
            // frxReportBeforePrint then hides the Memo25 control.
            ds.Set(u"Contingencia_Valor"_s, protocolo);
            ds.Set(u"nProt"_s, proc.nProt);
            ds.Set(u"dhRecbto"_s, proc.dhRecbto);
            break;
        default:
            ds.Set(u"ChaveAcesso_Descricao"_s, u"CHAVE DE ACESSO"_s);
            ds.Set(u"Contingencia_ID"_s, QString());
            // The caption follows the state of the note, with cancellation tested first: a note
            // that the owner marks as Cancelada gets that caption even if its status is a denial.
            if (o.Cancelada || proc.cStat == 101 || proc.cStat == 151 || proc.cStat == 155)
                ds.Set(u"Contingencia_Descricao"_s, u"PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"_s);
            else if (denegado(proc.cStat))
                ds.Set(u"Contingencia_Descricao"_s, u"PROTOCOLO DE DENEGAÇÃO DE USO"_s);
            else
                ds.Set(u"Contingencia_Descricao"_s, u"PROTOCOLO DE AUTORIZAÇÃO DE USO"_s);
            // The Protocolo text of the owner takes precedence over the protocol stored in the
            // note, which is used only when that text is empty.
            if (o.Protocolo.isEmpty()) {
                if (proc.nProt.isEmpty()) {
                    ds.Set(u"Contingencia_Valor"_s, u"NFe sem Autorização de Uso da SEFAZ"_s);
                } else {
                    ds.Set(u"Contingencia_Valor"_s, protocolo);
                    ds.Set(u"nProt"_s, proc.nProt);
                    ds.Set(u"dhRecbto"_s, proc.dhRecbto);
                }
            } else {
                ds.Set(u"Contingencia_Valor"_s, o.Protocolo);
                // The text is split at its first hyphen. "123 - dd/MM/yyyy HH:mm:ss" has it at
                // position 4, so the left part trims to "123" and the right part is read as the
                // time. Without a hyphen the whole text is the number and the time is null.
                const qsizetype h = o.Protocolo.indexOf(u'-');
                if (h >= 0) {
                    ds.Set(u"nProt"_s, o.Protocolo.left(h).trimmed());
                    const QDateTime quando =
                        QDateTime::fromString(o.Protocolo.mid(h + 1).trimmed(), u"dd/MM/yyyy HH:mm:ss"_s);
                    // A right part that does not match the pattern leaves a null time; the full
                    // text still stands in Contingencia_Valor.
                    ds.Set(u"dhRecbto"_s, quando.isValid() ? QVariant(quando) : QVariant(QDateTime()));
                } else {
                    ds.Set(u"nProt"_s, o.Protocolo.trimmed());
                    ds.Set(u"dhRecbto"_s, QDateTime());
                }
            }
            break;
        }
        ds.Set(u"QtdeItens"_s, nfe.Det.Count());
    }
    // The owner's watermark text goes last, on a new line when messages precede it. This is
    // outside the test for a note, so MarcaDaguaMSG also prints on events and disablements without
    // one.
    QString m0 = ds.Get(u"Mensagem0"_s).toString();
    if (!m0.isEmpty())
        m0 += u"\n\r"_s;
    if (const auto *fr = dynamic_cast<const TVIVoNFeDANFEFR *>(FDANFEClassOwner))
        m0 += fr->MarcaDaguaMSG;
    ds.Set(u"Mensagem0"_s, m0);
    ds.Set(u"LogoExpandido"_s, o.ExpandeLogoMarca ? u"1"_s : u"0"_s);
    ds.Set(u"Sistema"_s, !o.Sistema.isEmpty() ? o.Sistema : CreditoPadrao);
    // The separator belongs to the value, so a layout can put user right after system and show no
    // stray dash when the user is empty.
    ds.Set(u"Usuario"_s, !o.Usuario.isEmpty() ? u" - "_s + o.Usuario : QString());
    ds.Set(u"Site"_s, o.Site);
    ds.Set(u"Email"_s, o.Email);
    // The heading of the discount column, driven by the same option that makes ManterVDesc return
    // a percentage.
    ds.Set(u"Desconto"_s, danfe && danfe->ImprimeDescPorPercentual ? u"%"_s : u"VALOR"_s);
    ds.Set(u"TotalLiquido"_s, o.ImprimeTotalLiquido ? u"LÍQUIDO"_s : u"TOTAL"_s);
    ds.Set(u"LinhasPorPagina"_s, 0);
    ds.Set(u"ExpandirDadosAdicionaisAuto"_s, danfe && danfe->ExpandirDadosAdicionaisAuto ? u"S"_s : u"N"_s);
    ds.Set(u"sDisplayFormat"_s, u",0.%.*d"_s);
    ds.Set(u"iFormato"_s, int(o.CasasDecimais.Formato));
    ds.Set(u"Mask_qCom"_s, o.CasasDecimais.MaskqCom);
    ds.Set(u"Mask_vUnCom"_s, o.CasasDecimais.MaskvUnCom);
    ds.Set(u"Casas_qCom"_s, o.CasasDecimais.qCom);
    ds.Set(u"Casas_vUnCom"_s, o.CasasDecimais.vUnCom);
    if (danfce) {
        // The layouts get their yes or no options as the letters "S" and "N".
        auto sn = [](bool v) { return v ? u"S"_s : u"N"_s; };
        ds.Set(u"ImprimeEm1Linha"_s, sn(danfce->ImprimeEmUmaLinha()));
        ds.Set(u"ImprimeEmDuasLinhas"_s, sn(danfce->ImprimeEmDuasLinhas()));
        ds.Set(u"QrCodeLateral"_s, sn(danfce->ImprimeQRCodeLateral));
        // The field has two meanings: for a receipt it is 1 or 0 from a boolean, for a DANFE the
        // position of the option in its enumeration.
        ds.Set(u"ImprimeDescAcrescItem"_s, danfce->ImprimeDescAcrescItem ? 1 : 0);
    } else if (danfe) {
        ds.Set(u"ImprimeDescAcrescItem"_s, int(danfe->ImprimeDescAcrescItem));
    }
    if (!o.Logo.isEmpty()) {
        ds.Set(u"Imagem"_s, o.Logo);
        QFile arquivo(o.Logo);
        // Logo may name a file or hold the image as text. A readable file is loaded; anything
        // else, including a path that does not exist, is stored as its own UTF-8 bytes. Imagem is
        // set in both cases, so the logo band counts as wanted.
        if (QFileInfo(o.Logo).isFile() && arquivo.open(QIODevice::ReadOnly))
            ds.Set(u"LogoCarregado"_s, arquivo.readAll());
        else
            ds.Set(u"LogoCarregado"_s, o.Logo.toUtf8());
    }
    ds.Post();
}

void TVIVoNFeFRClass::CarregaDadosEventos()
{
    TDataSetFR &ds = cdsEventos;
    // The fields are defined at each load, since the constructor leaves this dataset without any.
    ds.DefinirCampos(camposEventos());
    ds.Recriar();
    const vx::dfe::TInfEventoCollection &eventos = Componente().EventoNFe();
    // The owner's index is 1-based and 0 stands for not set: 0 and 1 both give the first event, 3
    // gives position 2. An index past the end leaves the dataset without a row.
    const int indice = std::max(FDANFEClassOwner->FIndexImpressaoEventosIndividual, 1) - 1;
    if (indice >= eventos.Count())
        return;
    const vx::dfe::TInfEventoCollectionItem &item = eventos.Items(indice);
    const vx::dfe::TInfEvento &e = item.InfEvento;
    const vx::dfe::TDetEvento &det = e.detEvento;
    const QString chave = e.chNFe;
    const QString quebra = FDANFEClassOwner->CaractereQuebraDeLinha();
    ds.Append();
    ds.Set(u"DescricaoTipoEvento"_s, vx::dfe::TInfEvento::DescricaoTipoEvento(e.tpEvento));
    // The event does not carry these values, so they are cut from the 44-digit access key: the
    // model at position 20, the series at 22 and the number at 25. Year and month stand at
    // positions 2 and 4 and are swapped, so 2407 prints as "07/24". A shorter key gives shorter or
    // empty texts.
    ds.Set(u"Modelo"_s, chave.mid(20, 2));
    ds.Set(u"Serie"_s, chave.mid(22, 3));
    ds.Set(u"Numero"_s, chave.mid(25, 9));
    ds.Set(u"MesAno"_s, chave.mid(4, 2) + u'/' + chave.mid(2, 2));
    ds.Set(u"Barras"_s, chave);
    ds.Set(u"ChaveAcesso"_s, vx::dfe::FormatarChaveAcesso(chave));
    ds.Set(u"cOrgao"_s, e.cOrgao());
    ds.Set(u"tpAmb"_s, textoDoAmbiente(e.tpAmb));
    // The time is converted with the help of the authority that handles the event, instead of
    // being shown in this machine's zone.
    ds.Set(u"dhEvento"_s, vx::dfe::TEventoNFe::MomentoNoOrgao(e.dhEvento, e.cOrgao()));
    ds.Set(u"TipoEvento"_s, e.TipoEvento());
    ds.Set(u"DescEvento"_s, e.DescEvento());
    ds.Set(u"nSeqEvento"_s, e.nSeqEvento);
    ds.Set(u"versaoEvento"_s, e.versaoEvento);
    ds.Set(u"cStat"_s, item.RetInfEvento.cStat);
    ds.Set(u"xMotivo"_s, item.RetInfEvento.xMotivo);
    ds.Set(u"nProt"_s, item.RetInfEvento.nProt);
    ds.Set(u"dhRegEvento"_s, item.RetInfEvento.dhRegEvento);
    using I = vx::dfe::ImpressaoDoEvento;
    // The table decides how an event type is printed. A type without an entry prints in the
    // standard way, with just its justification.
    const vx::dfe::TipoDeEvento *linha = vx::dfe::TabelaDeEventos::Do(e.tpEvento);
    const I impressao = linha ? linha->impressao : I::Padrao;
    if (impressao == I::CartaDeCorrecao || impressao == I::AtorInteressado) {
        QString condicao = det.xCondUso();
        // Puts the first numbered condition on a line of its own. The replacement relies on the
        // exact text "com: I" and does nothing when the wording differs.
        condicao.replace(u"com: I"_s, u"com:\r I"_s);
        ds.Set(u"xCondUso"_s, FDANFEClassOwner->TrocarQuebraDeLinha(condicao, quebra + u'\r'));
        ds.Set(u"xCorrecao"_s, FDANFEClassOwner->TrocarQuebraDeLinha(det.xCorrecao, u"\r"_s));
        if (impressao == I::AtorInteressado) {
            const QString documento = det.autXML.Count() > 0 ? det.autXML.Items(0).CNPJCPF : QString();
            // Up to 13 characters make a CPF and 14 or more a CNPJ. Without any authorised party
            // the document is empty, and the text is the label "CNPJ: " alone.
            QString just = !documento.isEmpty() && documento.size() < 14 ? u"CPF: "_s + documento
                                                                           : u"CNPJ: "_s + documento;
            if (det.tpAutorizacao != vx::dfe::TAutorizacao::taNaoInformar)
                just += u" - Tipo Autorização: "_s + vx::dfe::AutorizacaoToStr(det.tpAutorizacao);
            ds.Set(u"xJust"_s, just);
        }
    } else {
        // A failed delivery keeps its reason in a different field from the justification of the
        // other events.
        ds.Set(u"xJust"_s, impressao == I::Insucesso ? det.xJustMotivo : det.xJust);
    }
    ds.Post();
}

void TVIVoNFeFRClass::CarregaDadosInutilizacao()
{
    // The parameters are loaded with no current note, so the watermark and protocol of a note
    // printed earlier do not reach the disablement. The pointer is put back afterwards.
    const TNFe *nfe = FNFe;
    FNFe = nullptr;
    CarregaDadosParametros();
    FNFe = nfe;
    TDataSetFR &ds = cdsInutilizacao;
    ds.DefinirCampos(camposInutilizacao());
    ds.Recriar();
    // Set by PrepareReportInutilizacao. Without it the dataset has its fields but no row.
    if (!FInutilizacao)
        return;
    const TInutilizacaoDANFe &i = *FInutilizacao;
    ds.Append();
    // The ID is reduced to its digits, the same form that names the PDF file.
    ds.Set(u"ID"_s, digitsOnly(i.ID));
    ds.Set(u"CNPJ"_s, FormatarCNPJ(i.CNPJ));
    ds.Set(u"nProt"_s, i.nProt);
    ds.Set(u"Modelo"_s, i.Modelo);
    ds.Set(u"Serie"_s, i.Serie);
    ds.Set(u"Ano"_s, i.ano);
    ds.Set(u"nNFIni"_s, i.nNFIni);
    ds.Set(u"nNFFin"_s, i.nNFFin);
    ds.Set(u"xJust"_s, i.xJust);
    ds.Set(u"versao"_s, i.versao);
    ds.Set(u"verAplic"_s, i.verAplic);
    ds.Set(u"cStat"_s, i.cStat);
    ds.Set(u"xMotivo"_s, i.xMotivo);
    ds.Set(u"dhRecbto"_s, i.dhRecbto);
    ds.Set(u"cUF"_s, CUFtoUF(i.cUF));
    ds.Set(u"TpAmb"_s, textoDoAmbiente(i.tpAmb));
    ds.Post();
}

// ------------------------------------------------------------------ templates and preparation

const TModeloFR &TVIVoNFeFRClass::CarregarModelo(const QString &nome, TTipoModeloFR tipo)
{
    const Mensagens m = mensagensDe(tipo);
    SetDataSetsToFrxReport();
    // Cleared first, so that a failed lookup does not leave the layout of the previous job to be
    // used by Preparar.
    m_modelo = nullptr;
    const QString texto = nome.trimmed();
    if (texto.isEmpty())
        throw EVIVoNFeDANFEFR(m.vazio);
    QStringList embutidos;
    QList<const TModeloFR *> doTipo;
    // The two lists grow together, so the position found among the names is also the position of
    // the layout. Only layouts of the requested kind take part: the name of an event layout is not
    // accepted for a DANFE.
    for (const TModeloFR &modelo : ModelosFR()) {
        if (modelo.Tipo != tipo)
            continue;
        embutidos << modelo.Arquivo;
        doTipo << &modelo;
    }
    const int i = vx::report::procurarModeloEmbutido(embutidos, texto);
    if (i >= 0) {
        m_modelo = doTipo[i];
        return *m_modelo;
    }
    // A template of the report pack itself cannot be read here: say which
    // layouts the program has instead of failing inside an engine.
    if (vx::report::ehArquivoDeModelo(texto) && QFileInfo(texto).isFile())
        throw EVIVoNFeDANFEFR(vx::report::mensagemDeModeloEstrangeiro(texto, embutidos));
    throw EVIVoNFeDANFEFR(m.invalido.arg(texto));
}

void TVIVoNFeFRClass::AjustarMargensPaginas(vx::report::Report &r) const
{
    const TVIVoDFeDANFeReport &o = *FDANFEClassOwner;
    // Starts from the margins of the layout and replaces only those the owner sets above zero. A
    // margin of 0 therefore means the layout's own, not a print to the edge.
    vx::report::Margins m = r.page().margins();
    if (o.MargemSuperior > 0)
        m.top = o.MargemSuperior;
    if (o.MargemInferior > 0)
        m.bottom = o.MargemInferior;
    if (o.MargemEsquerda > 0)
        m.left = o.MargemEsquerda;
    if (o.MargemDireita > 0)
        m.right = o.MargemDireita;
    r.page().setMargins(m);
}

QString TVIVoNFeFRClass::TextoQRCode() const
{
    if (!FNFe)
        return {};
    // The code stored in the note is preferred, as it is part of the issued document. Only a note
    // without one asks the component, and without a component the text is empty.
    QString qr = FNFe->infNFeSupl.qrCode.trimmed();
    if (qr.isEmpty() && FDANFEClassOwner->VIVoNFe())
        qr = FDANFEClassOwner->VIVoNFe()->GetURLQRCode(*FNFe);
    return qr;
}

namespace {

// Visits the controls of the report's bands and also those in the headers and footers of its
// groups, which are reached through the groups. A group may lack either of them, hence the null
// check.
void paraCadaControle(vx::report::Report &r, const std::function<void(vx::report::Control &)> &fn)
{
    auto banda = [&](vx::report::Band *b) {
        if (b)
            for (const auto &c : b->controls())
                fn(*c);
    };
    for (const auto &b : r.bands())
        banda(b.get());
    for (const auto &g : r.groups()) {
        banda(g->header());
        banda(g->footer());
    }
}

vx::report::Band *bandaChamada(vx::report::Report &r, const QString &nome) { return r.band(nome); }

} // namespace

// Adjusts the finished layout to the current note. It works by the names of bands and controls, so
// renaming one in a layout quietly switches its rule off. It has to run after the layout is
// assembled and before build, which lays out the pages.
void TVIVoNFeFRClass::frxReportBeforePrint(vx::report::Report &r) const
{
    if (!FNFe)
        return;
    const bool temImagem = !cdsParametros.Texto(u"Imagem"_s).isEmpty();
    // Hides or shows a logo band together with the ImgLogo controls of the whole report. If the
    // layout has no such band, the logo controls are left as they are.
    auto logoComo = [&](vx::report::Band *b) {
        if (!b)
            return;
        b->setVisible(temImagem);
        paraCadaControle(r, [&](vx::report::Control &c) {
            if (c.name() == u"ImgLogo")
                c.setVisible(temImagem);
        });
    };
    if (FNFe->Ide.modelo == 55) {
        // For an NF-e only the simplified print has a logo band to adjust; the rules below are for
        // the receipt.
        if (FNFe->Ide.tpImp == TVIVoTipoImpressao::tiSimplificado)
            logoComo(bandaChamada(r, u"PageHeader1"_s));
        return;
    }
    if (FNFe->Ide.modelo != 65)
        return;
    logoComo(bandaChamada(r, u"ReportTitle1"_s));
    const QString qr = TextoQRCode();
    const bool contingencia = FNFe->Ide.tpEmis != TVIVoTipoEmissao::teNormal;
    paraCadaControle(r, [&](vx::report::Control &c) {
        if (c.name().startsWith(u"ImgQrCode"_s)) {
            // The name alone does not prove the type, so a control of another class with this
            // prefix is passed over.
            if (auto *q = dynamic_cast<vx::report::QrCodeControl *>(&c))
                q->setData(qr).setQuietZone(1);
        } else if (c.name() == u"Memo25") {
            // A protocol text of no number and no date is a blank: nothing to show.
            c.setVisible(!cdsParametros.Texto(u"Contingencia_Valor"_s).trimmed().isEmpty());
        } else if (c.name() == u"ValorTributos") {
            // A receipt without an approximate tax total does not print the line with a zero.
            c.setVisible(cdsCalculoImposto.Numero(u"VTotTrib"_s) > 0);
        }
    });
    // The two contingency bands appear for any emission type but the normal one. Each is looked up
    // separately because a layout may have only one or neither.
    for (const char *nome : {"ChildContingenciaCabecalho", "ChildContingenciaIdentificacao"})
        if (vx::report::Band *b = bandaChamada(r, QString::fromLatin1(nome)))
            b->setVisible(contingencia);
}

// Builds the pages for the state loaded so far: CarregarModelo must have set m_modelo and the
// datasets must be filled. With limpar the pages replace the prepared document, otherwise they are
// added to it, which is how several notes or events become one job. The result speaks of the pages
// just built, not of the sum.
bool TVIVoNFeFRClass::Preparar(bool limpar)
{
    std::unique_ptr<vx::report::Report> r = m_modelo->Montar(*this);
    frxReportBeforePrint(*r);
    AjustarMargensPaginas(*r);
    const vx::report::Document doc = r->build();
    if (limpar)
        m_preparado = doc;
    else
        m_preparado.append(doc);
    return doc.pageCount() > 0;
}

bool TVIVoNFeFRClass::PrepareReport(const TNFe *ANFe)
{
    CarregarModelo(FastFile, TTipoModeloFR::DANFE);
    // A given note is printed alone and the owner's index is not looked at. FNFe keeps pointing to
    // it after the job, so the note has to live as long as this object uses it.
    if (ANFe) {
        FNFe = ANFe;
        CarregaDadosNFe();
        return Preparar(true);
    }
    const IComponenteNFe &c = Componente();
    const int indice = FDANFEClassOwner->FIndexImpressaoIndividual;
    // A positive index picks a single note, counted from 1: with three notes loaded, 3 prints the
    // last one and 4 empties the prepared document and returns false. Zero and negative values
    // mean the whole list.
    if (indice > 0) {
        if (indice > c.NotasCount()) {
            m_preparado = {};
            return false;
        }
        FNFe = &c.Nota(indice - 1);
        CarregaDadosNFe();
        return Preparar(true);
    }
    // Emptied before the loop, so a component without notes does not offer the pages of an earlier
    // job.
    m_preparado = {};
    bool ok = false;
    for (int i = 0; i < c.NotasCount(); ++i) {
        FNFe = &c.Nota(i);
        CarregaDadosNFe();
        // The first note replaces the prepared document and the following ones are added, which
        // makes one print job for the list.
        ok = Preparar(i == 0);
    }
    return ok;
}

bool TVIVoNFeFRClass::PrepareReportEvento(const TNFe *ANFe)
{
    SetDataSetsToFrxReport();
    TVIVoDFeDANFeReport &o = *FDANFEClassOwner;
    // Zero means that the caller chose no event; the first one is taken, and the owner keeps that
    // choice after the call.
    if (o.FIndexImpressaoEventosIndividual == 0)
        o.FIndexImpressaoEventosIndividual = 1;
    // Decided before the search below, which may overwrite the individual index. With -2 and event
    // 1 the document is started anew, with -2 and event 3 the pages are added, and with any other
    // individual index each event stands alone.
    const bool limpar = o.FIndexImpressaoIndividual != -2 || o.FIndexImpressaoEventosIndividual == 1;
    CarregarModelo(FastFileEvento, TTipoModeloFR::Evento);
    const IComponenteNFe &c = Componente();
    // An empty batch is no event list to print from.
    if (c.EventoNFe().Count() == 0)
        throw EVIVoNFeDANFEFR(u"Evento não foi assinalado."_s);
    // Loaded before the note is looked for, as the event dataset does not depend on it.
    CarregaDadosEventos();
    FNFe = ANFe;
    if (!ANFe) {
        const vx::dfe::TInfEventoCollection &eventos = c.EventoNFe();
        const int indice = o.FIndexImpressaoEventosIndividual - 1;
        if (indice < eventos.Count()) {
            // The digits of an event ID are the type (6), the access key (44) and the sequence
            // number, so the key starts at position 6. It is compared with the digits of each
            // loaded note's ID.
            const QString chave = digitsOnly(eventos.Items(indice).InfEvento.id).mid(6, 44);
            for (int i = 0; i < c.NotasCount(); ++i) {
                if (digitsOnly(c.Nota(i).infNFe.ID).compare(chave, Qt::CaseInsensitive) == 0) {
                    FNFe = &c.Nota(i);
                    // The owner is left with the position of the note that was found. A caller
                    // that relies on -2 for a batch has to set it again before the next event.
                    o.FIndexImpressaoIndividual = i + 1;
                    break;
                }
            }
        }
    }
    if (FNFe) {
        // Tells the layout that the note's datasets are filled; the null value in the other branch
        // says that the event is printed without its note.
        PossuiNFe = u"S"_s;
        CarregaDadosNFe();
    } else {
        PossuiNFe = QVariant();
        // Recreates the note's datasets, so that an event without a note does not show the data of
        // the one printed before. CarregaDadosNFe is not called on this path, so the parameters
        // are loaded separately.
        for (TDataSetFR *ds : DataSets())
            if (ds != &cdsEventos && ds != &cdsInutilizacao)
                ds->Recriar();
        CarregaDadosParametros();
    }
    return Preparar(limpar);
}

bool TVIVoNFeFRClass::PrepareReportInutilizacao()
{
    CarregarModelo(FastFileInutilizacao, TTipoModeloFR::Inutilizacao);
    // Points into the component, which keeps the record; it is read again when the document is
    // named and when its state is needed. A blank ID means that no disablement was filled in.
    FInutilizacao = &Componente().InutNFe();
    if (FInutilizacao->ID.trimmed().isEmpty())
        throw EVIVoNFeDANFEFR(u"INUTILIZAÇÃO não foi assinalada."_s);
    CarregaDadosInutilizacao();
    return Preparar(true);
}

const vx::report::Document *TVIVoNFeFRClass::GetPreparedReport()
{
    // A blank template name gives nullptr here, where PrepareReport would raise an exception.
    // Other errors, such as an unknown template, still come through.
    if (FastFile.trimmed().isEmpty() || !PrepareReport(nullptr))
        return nullptr;
    // The document belongs to this object and is shared by the three report kinds, so the next
    // preparation of any of them changes what the pointer shows.
    return &m_preparado;
}

const vx::report::Document *TVIVoNFeFRClass::GetPreparedReportEvento()
{
    if (FastFileEvento.trimmed().isEmpty() || !PrepareReportEvento(nullptr))
        return nullptr;
    return &m_preparado;
}

const vx::report::Document *TVIVoNFeFRClass::GetPreparedReportInutilizacao()
{
    if (FastFileInutilizacao.trimmed().isEmpty() || !PrepareReportInutilizacao())
        return nullptr;
    return &m_preparado;
}

// ------------------------------------------------------------------ output

int TVIVoNFeFRClass::UFDoImpresso() const
{
    // The note's state; an event or a disablement printed without its note
    // is the state of the event's authority or of the disabled numbers.
    if (FNFe)
        return FNFe->Ide.cUF;
    // The layout last loaded tells what is being printed. For an event the index follows the same
    // rule as in CarregaDadosEventos, and 0 is returned when no state can be told.
    if (m_modelo && m_modelo->Tipo == TTipoModeloFR::Evento) {
        const vx::dfe::TInfEventoCollection &eventos = Componente().EventoNFe();
        const int indice = std::max(FDANFEClassOwner->FIndexImpressaoEventosIndividual, 1) - 1;
        return indice < eventos.Count() ? eventos.Items(indice).InfEvento.cOrgao() : 0;
    }
    if (m_modelo && m_modelo->Tipo == TTipoModeloFR::Inutilizacao && FInutilizacao)
        return FInutilizacao->cUF;
    return 0;
}

// Sends the prepared document out, to the preview when MostraPreview is on and to the printer
// otherwise. It prepares nothing itself, so a Prepare method has to succeed first.
void TVIVoNFeFRClass::MostrarOuImprimir()
{
    const TVIVoDFeDANFeReport &o = *FDANFEClassOwner;
    TSaidaDANFe::Opcoes opcoes;
    opcoes.impressora.printerName = o.Impressora;
    opcoes.impressora.copies = o.NumCopias;
    opcoes.impressora.jobName = o.NomeDocumento();
    // The printer dialog is for direct printing only and is dropped when the preview is shown.
    opcoes.mostraSetup = o.MostraSetup && !o.MostraPreview;
    // The PDF the preview proposes is named after the shop's clock, as the
    // document tells its moments, not after this machine's zone.
    if (const int uf = UFDoImpresso(); uf > 0)
        opcoes.nomePDF = VendrixHome::file(NomeDoArquivoDoRelatorio(
            m_preparado.info.title, vx::dfe::FusoHorario::NaUF(CUFtoUF(uf), o.Relogio().now())));
    // An output set on this object is used first, then the one installed for the program.
    TSaidaDANFe &saida = m_saida ? *m_saida : TSaidaDANFe::Padrao();
    if (o.MostraPreview)
        saida.Visualizar(m_preparado, opcoes);
    else
        saida.Imprimir(m_preparado, opcoes);
}

void TVIVoNFeFRClass::ImprimirDANFE(const TNFe *ANFe)
{
    // Clears a single-note choice left by an earlier job, so that without a given note the whole
    // list is printed.
    FDANFEClassOwner->FIndexImpressaoIndividual = -1;
    if (PrepareReport(ANFe))
        MostrarOuImprimir();
}

void TVIVoNFeFRClass::ImprimirDANFEResumido(const TNFe *ANFe)
{
    // Unlike ImprimirDANFE, this keeps the owner's index: if it is still at 2 from an earlier job,
    // only the second note is printed.
    if (PrepareReport(ANFe))
        MostrarOuImprimir();
}

void TVIVoNFeFRClass::ImprimirEVENTO(const TNFe *ANFe)
{
    // The owner's event index selects the event, and nothing goes out when the preparation gives
    // no pages.
    if (PrepareReportEvento(ANFe))
        MostrarOuImprimir();
}

void TVIVoNFeFRClass::ImprimirINUTILIZACAO(const TNFe *)
{
    // The disablement comes from the linked component, so the note passed in has no effect.
    if (PrepareReportInutilizacao())
        MostrarOuImprimir();
}

// Writes the prepared document to the stream when one is given, or else to a file. The document
// information is set before writing because it becomes part of the PDF.
void TVIVoNFeFRClass::ExportarPDF(QIODevice *AStream, const QString &nomePadrao, const QString &titulo)
{
    const TVIVoDFeDANFeReport &o = *FDANFEClassOwner;
    vx::report::DocumentInfo &info = m_preparado.info;
    const QString sistema = o.Sistema.isEmpty() ? u"Vendrix"_s : o.Sistema;
    info.author = sistema;
    info.creator = sistema;
    info.title = titulo;
    info.subject = titulo;
    info.keywords = titulo;
    if (AStream) {
        // A stream has no name, so m_arquivoExportado keeps the value it had.
        vx::report::writePdf(m_preparado, *AStream);
        return;
    }
    // The owner's document name goes before the default one. A name that contains a folder is used
    // as it stands, while a bare one is put after PathPDF. "nota" becomes PathPDF followed by
    // "nota.pdf", as a missing suffix is added.
    const QString nome = o.NomeDocumento().isEmpty() ? nomePadrao : o.NomeDocumento();
    QString arquivo = QFileInfo(nome).fileName() != nome ? nome : o.PathPDF() + nome;
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += u".pdf"_s;
    // writePdf creates the missing folders with their parents.
    vx::report::writePdf(m_preparado, arquivo);
    // Recorded only after the write has returned, so an exception leaves the earlier name in
    // place.
    m_arquivoExportado = arquivo;
}

void TVIVoNFeFRClass::ImprimirDANFEPDF(const TNFe *ANFe, QIODevice *AStream)
{
    if (!PrepareReport(ANFe)) {
        // Nothing was prepared, so the name is emptied and the caller does not take an earlier
        // file for the result of this call.
        m_arquivoExportado.clear();
        return;
    }
    // FNFe is the last note prepared. A single note gives its own key to the file, and a list
    // printed into one PDF takes the key of its last note.
    ExportarPDF(AStream, digitsOnly(FNFe ? FNFe->infNFe.ID : QString()) + u"-nfe.pdf"_s,
                u"Nota Fiscal Eletrônica"_s);
}

void TVIVoNFeFRClass::ImprimirEVENTOPDF(const TNFe *ANFe, QIODevice *AStream)
{
    if (!PrepareReportEvento(ANFe)) {
        m_arquivoExportado.clear();
        return;
    }
    const vx::dfe::TInfEventoCollection &eventos = Componente().EventoNFe();
    // Follows the rule of CarregaDadosEventos, so the file is named after the same event that was
    // printed.
    const int indice = std::max(FDANFEClassOwner->FIndexImpressaoEventosIndividual, 1) - 1;
    const QString id = indice < eventos.Count() ? eventos.Items(indice).InfEvento.id : QString();
    ExportarPDF(AStream, digitsOnly(id) + u"-procEventoNFe.pdf"_s, u"Eventos Nota Fiscal Eletrônica"_s);
}

void TVIVoNFeFRClass::ImprimirINUTILIZACAOPDF(const TNFe *, QIODevice *AStream)
{
    if (!PrepareReportInutilizacao()) {
        m_arquivoExportado.clear();
        return;
    }
    // The component's record is the one just prepared, and its blank ID was already refused there,
    // before the name is built.
    ExportarPDF(AStream, digitsOnly(Componente().InutNFe().ID) + u"-procInutNFe.pdf"_s,
                u"Inutilização de Numeração"_s);
}

} // namespace vx::nfe
