#pragma once

#include "devices/labels/TVIVoETQClass.h"
#include "devices/port/TVIVoDevice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx::devices {

// The label-printer component: the caller picks the language (Modelo), the
// port and the unit, describes labels field by field and prints. Every
// field becomes one command of the language in ListaCmd; the job, with each
// label wrapped in its start and end blocks, goes to the port in one write.
// Image uploads and deletions are sent at once, outside the job.
class TVIVoETQ
{
public:
    TVIVoETQ();
    ~TVIVoETQ();
    TVIVoETQ(const TVIVoETQ &) = delete;
    TVIVoETQ &operator=(const TVIVoETQ &) = delete;

    int MargemEsquerda = 0;
    QString ArqLOG;
    std::function<void(const QString &ALogLine, bool &Tratado)> OnGravarLog;

    bool EtqFinalizada() const { return m_finalizada; }
    bool EtqInicializada() const { return m_inicializada; }
    const QList<QByteArray> &ListaCmd() const { return m_lista; }
    TVIVoDevice &Device() { return m_device; }
    TVIVoETQClass &ETQ() { return *m_etq; }
    const TVIVoETQClass &ETQ() const { return *m_etq; }

    TVIVoETQModelo Modelo() const { return m_modelo; }
    void setModelo(TVIVoETQModelo modelo);
    QString ModeloStr() const { return m_etq->ModeloStr(); }
    QString Porta() const { return m_device.Porta(); }
    void setPorta(const QString &porta) { m_device.setPorta(porta); }

    bool Ativo() const { return m_ativo; }
    void setAtivo(bool ativo) { ativo ? Ativar() : Desativar(); }
    void Ativar();
    void Desativar();

    void IniciarEtiqueta();
    void FinalizarEtiqueta(int Copias = 1, int AvancoEtq = 0);
    void Imprimir(int Copias = 1, int AvancoEtq = 0);
    QByteArray GerarStreamBase64(int Copias = 1, int AvancoEtq = 0);

    void ImprimirTexto(TVIVoETQOrientacao Orientacao, int Fonte, int MultiplicadorH, int MultiplicadorV, int Vertical,
                       int Horizontal, const QString &Texto, int SubFonte = 0, bool ImprimirReverso = false);
    void ImprimirTexto(TVIVoETQOrientacao Orientacao, const QString &Fonte, int MultiplicadorH, int MultiplicadorV,
                       int Vertical, int Horizontal, const QString &Texto, int SubFonte = 0,
                       bool ImprimirReverso = false);
    void ImprimirBarras(TVIVoETQOrientacao Orientacao, TVIVoTipoCodBarra TipoBarras, int LarguraBarraLarga,
                        int LarguraBarraFina, int Vertical, int Horizontal, const QString &Texto,
                        int AlturaCodBarras = 0, TVIVoETQBarraExibeCodigo ExibeCodigo = TVIVoETQBarraExibeCodigo::becPadrao);
    void ImprimirBarras(TVIVoETQOrientacao Orientacao, const QString &TipoBarras, int LarguraBarraLarga,
                        int LarguraBarraFina, int Vertical, int Horizontal, const QString &Texto,
                        int AlturaCodBarras = 0, TVIVoETQBarraExibeCodigo ExibeCodigo = TVIVoETQBarraExibeCodigo::becPadrao);
    void ImprimirBarras(TVIVoETQOrientacao Orientacao, const QString &TipoBarras, const QString &LarguraBarraLarga,
                        const QString &LarguraBarraFina, int Vertical, int Horizontal, const QString &Texto,
                        int AlturaCodBarras = 0, TVIVoETQBarraExibeCodigo ExibeCodigo = TVIVoETQBarraExibeCodigo::becPadrao);
    void ImprimirQRCode(int Vertical, int Horizontal, const QString &Texto, int LarguraModulo = 4, int ErrorLevel = 0,
                        int Tipo = 2);
    void ImprimirLinha(int Vertical, int Horizontal, int Largura, int Altura);
    void ImprimirCaixa(int Vertical, int Horizontal, int Largura, int Altura, int EspessuraVertical,
                       int EspessuraHorizontal, int Canto = 0);
    void ImprimirImagem(int MultiplicadorImagem, int Vertical, int Horizontal, const QString &NomeImagem);
    void CarregarImagem(const QByteArray &aStream, QString &NomeImagem, bool Flipped, const QString &Tipo);
    void CarregarImagem(const QString &ArquivoImagem, QString &NomeImagem, bool Flipped);
    void ApagarImagem(const QString &NomeImagem = QStringLiteral("*"));
    void DefinirCor(quint32 FrenteCor, quint8 FrenteOpacidade, quint32 FundoCor, quint8 FundoOpacidade);
    void DefinirCor(quint8 FrenteR, quint8 FrenteG, quint8 FrenteB, quint8 FrenteOpacidade, quint8 FundoR, quint8 FundoG,
                    quint8 FundoB, quint8 FundoOpacidade);
    void DefinirCorPadrao();
    void DefinirDimensoes(int Largura, int Altura, int EspacoEntreEtiquetas, int EspacoEsquerda);
    void ComandoGravaRFIDASCII(const QString &aValue);
    void ComandoGravaRFIDHexaDecimal(const QString &aValue);

    void GravarLog(const QByteArray &aString, bool Traduz = false);
    void GravarLog(const QString &aString) { GravarLog(aString.toUtf8(), false); }

    // The bytes a text field sends: in the printer's code page, or without
    // one as plain ASCII with accents removed. Control characters become
    // blanks either way, so that a product name cannot end a command.
    QByteArray ConverterTexto(const QString &texto) const;

private:
    void verificarAtivo();
    void adicionar(const QByteArray &cmd);
    QByteArray fecharTrabalho(int copias, int avanco);
    void limparTrabalho();
    void enviar(const QByteArray &bytes);

    TVIVoDevice m_device;
    std::unique_ptr<TVIVoETQClass> m_etq;
    TVIVoETQModelo m_modelo = TVIVoETQModelo::etqNenhum;
    QList<QByteArray> m_lista;
    bool m_ativo = false;
    bool m_inicializada = false;
    bool m_finalizada = false;
    int m_copias = 1;
    int m_avanco = 0;
};

// Bytes of an RFID value: the program's 8-bit form with control
// characters blanked.
QByteArray TextoDeCampo(const QString &texto);
// The label language a USB printer's IEEE 1284 id names in "CMD:" (0 when none).
TVIVoETQModelo LinguagemIEEE1284(const QByteArray &id);
// Bar width given as text: digits are the value, a letter counts from A = 10.
int ConverterLarguraBarra(const QString &largura);

} // namespace vx::devices
