/*
 * Loads an issued invoice's XML back into the NF-e component and prints it as a report, as a
 * DANFCe on the receipt printer, or as a text DANFCe built from the database rows. imprimirDanfe
 * finds the file and picks the route; the component's document list is the state the routes share,
 * and they read its first entry. The caller's actions are optional, and each is tested before it
 * is called. Errors of the report and receipt routes are shown as messages, while those of the
 * text route reach the caller.
 */
#include "devices/escpos/ImpressaoDoDanfe.h"
#include "fiscal/dfe/FusoHorario.h"

#include "core/db/DailyLog.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/util/Error.h"
#include "core/util/Setting.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/DANFCeTexto.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "devices/escpos/TVIVoNFeDANFeESCPOS.h"
#include "devices/escpos/TVIVoPosPrinter.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "fiscal/nfe/model/NFe.h"

#include <QDir>
#include <QFileInfo>

namespace vx::devices {

using namespace Qt::StringLiterals;

// Built once on the first call, so the returned reference stays valid while the program runs.
// PreencherDoDocumento uses both its text and its fallback.
const vx::Setting &SettingConsultaNFCePadrao()
{
    static const vx::Setting s{.group = u"DFe"_s,
                               .key = u"ConsultaNFCePadrao"_s,
                               .fallback = u"https://www.nfce.fazenda.sp.gov.br/consulta"_s,
                               .label = u"Endereço de consulta da NFC-e (quando o estado não informa)"_s,
                               .maximum = 200,
                               .environment = "VENDRIX_CONSULTA_NFCE"};
    return s;
}

// The company and the configuration are copied, but the session, component, sender and printer
// module are held by reference and must outlive this object.
TDMImpressaoDoDanfe::TDMImpressaoDoDanfe(Session &session, nfe::TVIVoNFe &componente,
                                         nfe::TDMEnvioDeNotaFiscal &envio, TImpressaoDoDM &impressao,
                                         const TT_EMP &empresaAtual, const TT_CONFIG &config, int DanfePor,
                                         AcoesDaImpressaoDoDanfe acoes)
    : m_session(session), m_componente(componente), m_envio(envio), m_impressao(impressao),
      m_empresaAtual(empresaAtual), m_config(config), m_danfePor(DanfePor), m_acoes(std::move(acoes))
{
    Site = shell::ConfiguracaoFiscal::SiteDoFabricante();
}

// Gives the path stored in the row when that file exists, else one built from the access key. The
// built path may not exist, so the caller tests it again; an empty key gives an empty path.
QString TDMImpressaoDoDanfe::arquivoDaNota(TT_NFS &NFS)
{
    const QString xml = NFS.XML().trimmed();
    if (!xml.isEmpty() && QFileInfo::exists(xml))
        return xml;
    const QString chave = NFS.IDNOTA().trimmed();
    if (chave.isEmpty())
        return {};
    // The folders belong to the company that issued the invoice, which need not be the logged-in
    // one.
    const TT_EMP empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(m_session)).Find(NFS.CDEMP());
    const bool nfce = NFS.MODELO().trimmed() == u"65"_s;
    const QString base = nfce ? VendrixHome::folder(empresa.CAMINHONFC(), u"NFC"_s)
                              : VendrixHome::folder(empresa.CAMINHONFE(), u"NFE"_s);
    QString arquivo = QDir(QDir(base).filePath(u"enviados"_s)).filePath(chave + u"-nfe.xml"_s);
    // An NFC-e missing from "enviados" is looked for in the contingency folder, whose name must
    // stay spelled as it is here to match the path.
    if (nfce && !QFileInfo::exists(arquivo))
        arquivo = QDir(QDir(base).filePath(u"Contigencia"_s)).filePath(chave + u"-nfe.xml"_s);
    return arquivo;
}

void TDMImpressaoDoDanfe::imprimirDanfe(TT_NFS &NFS, bool ConfirmarImpressao)
{
    m_envio.ConfigurarVIVoNFe(NFS, true, true);
    nfe::TNotasFiscais &notas = m_componente.NotasFiscais();
    QString arquivo = arquivoDaNota(NFS);
    // A cancelled choice, or no chooser at all, leaves the path empty and nothing is loaded.
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        arquivo = m_acoes.escolherArquivo ? m_acoes.escolherArquivo() : QString();
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
        // Emptied before loading so that entry 0, the one printed, is this invoice. The path found
        // is also put in the caller's NFS object; nothing here saves the row.
        notas.Clear();
        notas.LoadFromFile(arquivo);
        NFS.SetXML(arquivo);
    }
    // When confirmation is asked for but there is no perguntar action, the answer counts as no.
    // The document is already loaded by then.
    if (ConfirmarImpressao && !(m_acoes.perguntar && m_acoes.perguntar(u"Deseja imprimir a Nota Fiscal?"_s)))
        return;

    // An NF-e is never a receipt: its DANFE goes through the report whatever
    // the terminal's receipt choice.
    const bool nfce = NFS.MODELO().trimmed() == u"65"_s;
    // Model 55 with m_danfePor = 1 still goes to the report, while an invoice without an access
    // key goes on to the routes below. Returning from here also skips the PDF copy.
    if ((m_danfePor == 0 || !nfce) && !NFS.IDNOTA().trimmed().isEmpty()) {
        try {
            if (notas.Count() > 0 && m_acoes.imprimirRelatorio)
                m_acoes.imprimirRelatorio(notas[0]);
        } catch (const std::exception &e) {
            if (m_acoes.mostrar)
                m_acoes.mostrar(u"Erro: "_s + MensagemDe(e));
        }
        notas.Clear();
        return;
    }
    if (nfce && notas.Count() > 0) {
        imprimirNaImpressora();
    } else {
        // Reached when no document could be loaded, or for another model without a key. The lines
        // are not needed afterwards.
        QStringList linhas;
        ImprimirNFCe(NFS, linhas);
    }
    if (m_acoes.gerarPdf) {
        try {
            m_acoes.gerarPdf(NFS);
        } catch (const std::exception &e) {
            // The receipt has already been dealt with, so a failed PDF copy is logged and does not
            // reach the operator as a print error.
            GravaLogDiarioSeguro(u"GerarPdfDaNFCe"_s, u"Erro ao gerar o PDF da NFC-e"_s, &e);
        }
    }
}

void ImprimirDANFCeDoTerminal(TVIVoPosPrinter &impressora, const nfe::TNFe &nfe, IFonteDANFCe &fonte,
                              const IniFile &ini, const QString &sistema, const QString &site)
{
    const QString secao = u"CONFIG"_s;
    const QString logo = ini.value(secao, u"Logo"_s);
    const bool abrirGaveta = TImpressaoDoDM::LerBooleano(ini.value(secao, u"AbrirGaveta"_s), false);
    bool ok = false;
    const int linhas = ini.value(secao, u"Linhas"_s).trimmed().toInt(&ok);
    // A missing or non-numeric "Linhas" keeps the value the printer already has.
    if (ok)
        impressora.LinhasEntreCupons = linhas;

    TVIVoNFeDANFeESCPOS danfce;
    danfce.PosPrinter = &impressora;
    danfce.ViaConsumidor = TImpressaoDoDM::LerBooleano(ini.value(secao, u"ViaConsumidor"_s), true);
    danfce.ImprimeItens = !TImpressaoDoDM::LerBooleano(ini.value(secao, u"DANFCeResumido"_s), false);
    // Items in one line have a key of their own; the discounts and
    // surcharges of each item another.
    danfce.setImprimeEmUmaLinha(TImpressaoDoDM::LerBooleano(ini.value(secao, u"ImprimirItem1Linha"_s), false));
    danfce.ImprimeDescAcrescItem = TImpressaoDoDM::LerBooleano(ini.value(secao, u"ImprimirDescAcresItem"_s), false);
    danfce.Sistema = sistema;
    danfce.Site = site;
    danfce.ImprimeLogoLateral = false;
    danfce.ExpandeLogoMarca = false;
    // The printer finds a picture by its name in the home's image folder as
    // well as by its path; a file it cannot find or print leaves the logo
    // stored in the printer.
    if (impressora.ValidaLogoBmp(logo.trimmed()))
        danfce.Logo = logo.trimmed();
    // The printer, the source and the document are borrowed by pointer and need to live until this
    // call ends.
    danfce.VIVoNFe = &fonte;
    danfce.ImprimirDANFE(&nfe);
    // Comes last, so a print that throws leaves the drawer closed.
    if (abrirGaveta)
        impressora.AbrirGaveta(1);
}

// Needs at least one loaded document, which imprimirDanfe checks.
void TDMImpressaoDoDanfe::imprimirNaImpressora()
{
    nfe::TNotasFiscais &notas = m_componente.NotasFiscais();
    try {
        TVIVoPosPrinter &impressora = m_impressao.VIVoPosPrinter1();
        TImpressaoDoDM::ConfigurarPosPrinter(impressora);
        TFonteDANFCeSimples fonte;
        const nfe::TNFe &nfe = notas[0].NFe();
        fonte.Nota = &nfe;
        fonte.QRCode = m_componente.ConfiguracaoQRCode(nfe);
        ImprimirDANFCeDoTerminal(impressora, nfe, fonte, TImpressaoDoDM::ConfiguracaoDoTerminal(), NomeDoSistema,
                                 Site);
    } catch (const std::exception &e) {
        if (m_acoes.mostrar)
            m_acoes.mostrar(u"Erro: "_s + MensagemDe(e));
    }
    // The list is emptied after printing because nfe and fonte.Nota point into it.
    notas.Clear();
}

// Needs d.nota filled in beforehand, for its emission type. The consultation address is the first
// non-empty of the document's own, the component's for the state, the setting and the setting's
// fallback.
void TDMImpressaoDoDanfe::PreencherDoDocumento(DadosDoDANFCeTexto &d) const
{
    d.homologacao = m_componente.Configuracoes().WebServices().Ambiente == nfe::TVIVoTipoAmbiente::taHomologacao;
    d.contingencia = d.nota.TIPONFE() == 9;
    d.urlConsulta.clear();
    d.qrCode.clear();
    if (m_componente.NotasFiscais().Count() > 0) {
        const nfe::TNFe &nfe = m_componente.NotasFiscais()[0].NFe();
        // Either the row or the document is enough to mark the print as contingency.
        d.contingencia = d.contingencia || nfe.Ide.tpEmis == nfe::TVIVoTipoEmissao::teOffLine;
        d.emissao = vx::dfe::FusoHorario::NaUF(vx::dfe::CUFtoUF(nfe.Ide.cUF), nfe.Ide.dEmi);
        d.autorizacao = nfe.procNFe.dhRecbto;
        d.urlConsulta = nfe.infNFeSupl.urlChave.trimmed();
        if (d.urlConsulta.isEmpty()) {
            try {
                // A failure here leaves the address empty, and the setting below takes over.
                d.urlConsulta = m_componente.GetURLConsultaNFCe(nfe.Ide.cUF, nfe.Ide.tpAmb, 4.0);
            } catch (const std::exception &) {
            }
        }
        d.qrCode = nfe.infNFeSupl.qrCode.trimmed();
        if (d.qrCode.isEmpty()) {
            try {
                d.qrCode = m_componente.GetURLQRCode(nfe);
            } catch (const std::exception &) {
            }
        }
    }
    if (d.urlConsulta.isEmpty())
        d.urlConsulta = SettingConsultaNFCePadrao().text().trimmed();
    // Covers a setting that was saved blank.
    if (d.urlConsulta.isEmpty())
        d.urlConsulta = SettingConsultaNFCePadrao().fallback;
}

void TDMImpressaoDoDanfe::ImprimirNFCe(TT_NFS &NFS, QStringList &NFCe)
{
    DadosDoDANFCeTexto d;
    d.nota = NFS;
    d.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(m_session)).Find(NFS.CDEMP());
    // The tax rates come from the logged-in company, whereas d.empresa is the issuer.
    d.aliquotaInterna = m_empresaAtual.ALIQINTERNA();
    d.impostoAproximado = m_empresaAtual.IMPSTVEN();
    d.codigoDoDinheiro = m_config.CODDIN();
    d.nomeDoSistema = NomeDoSistema;
    CarregarLinhasDoDANFCe(m_session, d);
    PreencherDoDocumento(d);
    NFCe = TextoDoDANFCe(d);

    TVIVoPosPrinter impressora;
    TImpressaoDoDM::ConfigurarPosPrinter(impressora);
    const QString texto = NFCe.join(u"\r\n"_s);
    // When the port names a text file the text goes there and no printer is opened.
    if (TImpressaoDoDM::TryWriteTextPrinterDestination(impressora.Porta(), texto, false))
        return;
    // Opened outside the try: the handler closes a printer that did open, then passes the error
    // on.
    impressora.Ativar();
    try {
        impressora.Buffer.setText(LimparTextoParaImpressao(texto));
        impressora.PularLinhas(5);
        impressora.Imprimir(QString(), false, true, true, 1);
        impressora.CortarPapel(true);
    } catch (...) {
        impressora.Desativar();
        throw;
    }
    impressora.Desativar();
}

} // namespace vx::devices
