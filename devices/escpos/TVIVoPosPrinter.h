#pragma once

#include "devices/escpos/PosCheques.h"
#include "devices/escpos/PosPrinterTipos.h"
#include "devices/escpos/TVIVoPosPrinterClass.h"
#include "devices/escpos/TagProcessor.h"
#include "devices/port/TVIVoDevice.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx {
class Currency;
}

namespace vx::devices {

// Lines waiting to be printed. Every change is reported once (a whole text
// counts as one change), so the component can print when it grows too long.
class TBufferDeLinhas
{
public:
    void Add(const QString &linha);
    // Replaces everything by the text's lines (CR LF, LF or CR end a line;
    // a break at the very end adds no empty line).
    void setText(const QString &texto);
    void Clear();
    const QStringList &Linhas() const { return m_linhas; }
    int Count() const { return int(m_linhas.size()); }
    std::function<void()> OnChange;

private:
    QStringList m_linhas;
};

// The receipt-printer component: text in the tag language is converted to
// the printer's code page, its tags are turned into the commands of the
// chosen model and the bytes go to the port. The component also feeds,
// cuts, opens the drawer, reads status and identification, prints images
// and stored logos and fills cheques.
//
// It blocks while it works (the half second after a cut, read time-outs,
// the cheque wait): run it through ExecutarImpressao on the user-interface
// thread. Text that comes from users, products or customers goes into the
// tagged text through EscaparTexto only.
class TVIVoPosPrinter
{
public:
    TVIVoPosPrinter();
    ~TVIVoPosPrinter();
    TVIVoPosPrinter(const TVIVoPosPrinter &) = delete;
    TVIVoPosPrinter &operator=(const TVIVoPosPrinter &) = delete;

    // --- settings
    TVIVoPosPrinterModelo Modelo() const { return m_modelo; }
    void setModelo(TVIVoPosPrinterModelo modelo);
    TVIVoPosPrinterClass *ModeloExterno() const { return m_modeloExterno; }
    // Not owned; nullptr switches back to the plain-text model.
    void setModeloExterno(TVIVoPosPrinterClass *modelo);
    QString Porta() const { return m_device.Porta(); }
    void setPorta(const QString &porta) { m_device.setPorta(porta); }
    TVIVoDevice &Device() { return m_device; }

    TVIVoPosPaginaCodigo PaginaDeCodigo = TVIVoPosPaginaCodigo::pc850;
    int ColunasFonteNormal = 48;
    quint8 EspacoEntreLinhas = 0;
    TVIVoECFConfigBarras ConfigBarras;
    TVIVoConfigQRCode ConfigQRCode;
    TVIVoConfigLogo ConfigLogo;
    TVIVoConfigGaveta ConfigGaveta;
    TVIVoConfigModoPagina ConfigModoPagina;
    int LinhasEntreCupons = 0;
    bool CortaPapel = true;
    TVIVoPosTipoCorte TipoCorte = TVIVoPosTipoCorte::ctTotal;
    bool TraduzirTags() const { return m_tags.TraduzirTags; }
    void setTraduzirTags(bool v) { m_tags.TraduzirTags = v; }
    bool IgnorarTags() const { return m_tags.IgnorarTags; }
    void setIgnorarTags(bool v) { m_tags.IgnorarTags = v; }
    int LinhasBuffer = 0;
    bool ControlePorta = false;
    bool VerificarImpressora = false;
    // A log file; a relative name is taken below the Vendrix home.
    QString ArqLOG;

    std::function<void(const QString &ALogLine, bool &Tratado)> OnGravarLog;
    std::function<void(const QByteArray &ALogLine, bool &Tratado)> OnEnviarStringDevice;
    std::function<void(const TVIVoPosPrinterStatus &AStatus, TVIVoPosOperacaoCheque Operacao, bool &CancelarEspera)>
        OnAguardarCheque;

    // --- state
    bool Ativo() const { return m_ativo; }
    void setAtivo(bool ativo) { ativo ? Ativar() : Desativar(); }
    TVIVoPosPrinterClass &PosPrinter() { return *m_posPrinter; }
    TVIVoTagProcessor &TagProcessor() { return m_tags; }
    const QStringList &TagsNaoSuportadas() const { return m_posPrinter->TagsNaoSuportadas; }
    TBufferDeLinhas Buffer;
    int Colunas() const;
    int ColunasFonteCondensada() const;
    int ColunasFonteExpandida() const;
    TVIVoPosFonte FonteStatus{ftNormal};
    TVIVoPosTipoAlinhamento Alinhamento = TVIVoPosTipoAlinhamento::alEsquerda;
    bool Inicializada = false;
    bool ModoPagina = false;
    // -2 not yet asked, -1 the port cannot answer, 0 no, 1 yes.
    int TemGuilhotina();
    int TemCheque();
    int TemAutenticacao();
    int TemMICR();
    QString GetLeituraCheque();
    TVIVoPosCheques &PosCheques() { return m_cheques; }

    // --- operations
    void Ativar();
    void Desativar();
    void Imprimir(const QString &AString = {}, bool PulaLinha = false, bool DecodificarTags = true,
                  bool CodificarPagina = true, int Copias = 1);
    void ImprimirLinha(const QString &AString);
    void ImprimirCmd(const QByteArray &AString);
    void PularLinhas(int NumLinhas = 0);
    void CortarPapel(bool Parcial = false);
    void AbrirGaveta(int NumGaveta = 1);
    void Zerar();
    void Inicializar();
    void Reset();
    TVIVoPosPrinterStatus LerStatusImpressora(int Tentativas = 1);
    QString LerInfoImpressora();
    QByteArray TxRx(const QByteArray &ACmd, int BytesToRead = 1, int ATimeOut = 500, bool WaitForTerminator = false);
    void RetornarTags(QStringList &AStringList, bool IncluiAjuda = true) const;
    void ImprimirTags();
    void ImprimirImagemArquivo(const QString &ArquivoBMP);
    void ImprimirImagemStream(const QByteArray &ABMPStream);
    void ImprimirImagemRasterStr(const QByteArray &ARasterStr, int AWidth, int AHeight);
    bool ValidaLogoBmp(const QString &APathLogo) const;
    void ImprimirLogo(int AKC1 = -1, int AKC2 = -1, int AFatorX = -1, int AFatorY = -1);
    void GravarLogoArquivo(const QString &ArquivoBMP, int AKC1 = -1, int AKC2 = -1);
    void GravarLogoStream(const QByteArray &ABMPStream, int AKC1 = -1, int AKC2 = -1);
    void ApagarLogo(int AKC1 = -1, int AKC2 = -1);
    int CalcularAlturaTexto(int ALinhas) const;
    int CalcularLinhasAltura(int AAltura) const;
    static int CalcularAlturaQRCodeAlfaNumM(const QString &QRCodeData);
    QString ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura,
                                       TVIVoPosDirecao ADirecao) const;
    static QByteArray AjustarCodBarras(const QByteArray &ABarCode, const QByteArray &ABarCodeTag);
    bool PodeLerDaPorta() const;
    void GravarLog(const QString &AString, bool Traduz = false, bool AdicionaTempo = true);

    // Cheques.
    void ImprimirCheque(int CodBanco, const vx::Currency &AValor, const QDate &ADataEmissao, const QString &AFavorecido,
                        const QString &ACidade, const QString &AComplemento, bool LerCMC7 = false,
                        int SegundosEspera = 5);
    void ImprimirTextoCheque(int X, int Y, const QString &AString, bool AguardaCheque = false, int SegundosEspera = 5);
    void EjetarCheque();
    QString LerCMC7(bool AguardaCheque = true, int SegundosEspera = 5);

    // Text to bytes in the printer's code page (see CodePages.h).
    QByteArray CodificarPaginaDeCodigo(const QString &texto) const;
    // The send step every byte string goes through.
    void EnviarStringDevice(QByteArray AString);

private:
    void criarModelo();
    void bufferMudou();
    QByteArray traduzirTag(const QByteArray &tag);
    QByteArray traduzirTagBloco(const QByteArray &tag, const QByteArray &conteudo);
    QByteArray imagemDoBloco(const QByteArray &conteudo);
    void lerCapacidades();
    void trocarLogo(int kc1, int kc2, int fatorX = -1, int fatorY = -1);
    void restaurarPorta(bool estavaAtivo);
    QByteArray iniciarModoPaginaCheque();
    QByteArray comandoTextoPosicionadoCheque(const QString &texto, QPoint pos, QPoint dimensao);
    bool aguardarCheque(TVIVoPosOperacaoCheque operacao);

    TVIVoDevice m_device;
    TVIVoPosPrinterModelo m_modelo = TVIVoPosPrinterModelo::ppTexto;
    std::unique_ptr<TVIVoPosPrinterClass> m_proprio;
    TVIVoPosPrinterClass *m_posPrinter = nullptr;
    TVIVoPosPrinterClass *m_modeloExterno = nullptr;
    TVIVoTagProcessor m_tags;
    TVIVoPosCheques m_cheques;
    bool m_ativo = false;
    bool m_esvaziando = false;
    bool m_cancelarCheque = false;
    int m_temGuilhotina = -2, m_temCheque = -2, m_temAutenticacao = -2, m_temMICR = -2;
};

// Makes text from users, products or customers safe to put into tagged
// text: it prints exactly as written and can never form a tag (a drawer,
// a cut, "<bmp>" reading a file); control characters become blanks.
QString EscaparTexto(const QString &texto);

} // namespace vx::devices
