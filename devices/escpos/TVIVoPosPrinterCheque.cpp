#include "devices/escpos/TVIVoPosPrinter.h"

#include "core/util/Currency.h"
#include "core/util/Numbers.h"

#include <QThread>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

// Millimetres of the cheque to dots of the cheque station.
constexpr double PontosPorMmX = 5.65;
constexpr double PontosPorMmY = 6.2;
constexpr int PassosDaEspera = 10;
constexpr ulong PassoDaEsperaMs = 50;

const QStringList &nomesDosMeses()
{
    static const QStringList meses{u"Janeiro"_s, u"Fevereiro"_s, u"Março"_s,
                                   u"Abril"_s,   u"Maio"_s,      u"Junho"_s,
                                   u"Julho"_s,   u"Agosto"_s,    u"Setembro"_s,
                                   u"Outubro"_s, u"Novembro"_s,  u"Dezembro"_s};
    return meses;
}

} // namespace

QString TVIVoPosPrinter::GetLeituraCheque()
{
    GravarLog(u"GetLeituraCheque"_s);
    return m_posPrinter->LeituraCheque();
}

QByteArray TVIVoPosPrinter::iniciarModoPaginaCheque()
{
    ConfigModoPagina.EspacoEntreLinhas = 0;
    ConfigModoPagina.Direcao = TVIVoPosDirecao::dirBaixoParaTopo;
    ConfigModoPagina.Esquerda = 0;
    ConfigModoPagina.Topo = 0;
    ConfigModoPagina.Largura = 540;
    ConfigModoPagina.Altura = 858;
    return m_posPrinter->Cmd.LigaModoPagina + m_posPrinter->ComandoConfiguraModoPagina();
}

QByteArray TVIVoPosPrinter::comandoTextoPosicionadoCheque(const QString &texto, QPoint pos, QPoint dimensao)
{
    const int x = int(qMax(dimensao.x() - pos.x(), 1) * PontosPorMmX);
    const int y = int(qMax(dimensao.y() - pos.y(), 1) * PontosPorMmY);
    return m_posPrinter->ComandoPosicionaModoPagina(QPoint(x, y)) +
           m_tags.DecodificarTagsFormatacao(CodificarPaginaDeCodigo(texto)) + m_posPrinter->Cmd.PuloDeLinha;
}

bool TVIVoPosPrinter::aguardarCheque(TVIVoPosOperacaoCheque operacao)
{
    if (!PodeLerDaPorta() || TemCheque() != 1)
        return false;
    TVIVoPosPrinterStatus status = LerStatusImpressora();
    if (!status.contem(stAguardandoSlip))
        return false;
    m_cancelarCheque = false;
    bool cancelar = false;
    auto avisar = [&](TVIVoPosOperacaoCheque op) {
        if (OnAguardarCheque)
            OnAguardarCheque(status, op, cancelar);
        cancelar = cancelar || m_cancelarCheque;
    };
    while (!cancelar && !status.contem(stTOF)) {
        avisar(operacao);
        for (int i = 0; i < PassosDaEspera && !cancelar; ++i) {
            QThread::msleep(PassoDaEsperaMs);
            avisar(TVIVoPosOperacaoCheque::agcSleep);
        }
        if (!cancelar)
            status = LerStatusImpressora();
    }
    bool concluido = false;
    if (cancelar) {
        bool ignorado = false;
        if (OnAguardarCheque)
            OnAguardarCheque(status, TVIVoPosOperacaoCheque::agcCancelado, ignorado);
        EjetarCheque();
    } else {
        avisar(TVIVoPosOperacaoCheque::agcConcluido);
        concluido = true;
    }
    m_cancelarCheque = false;
    return concluido;
}

void TVIVoPosPrinter::ImprimirCheque(int CodBanco, const vx::Currency &AValor, const QDate &ADataEmissao,
                                     const QString &AFavorecido, const QString &ACidade, const QString &AComplemento,
                                     bool LerCMC7, int SegundosEspera)
{
    GravarLog(u"ImprimirCheque( %1, %2, %3, %4, %5, %6, %7, %8 )"_s
                  .arg(CodBanco)
                  .arg(AValor.toString(2))
                  .arg(ADataEmissao.toString(u"dd/MM/yyyy"_s), AFavorecido, ACidade, AComplemento,
                       LerCMC7 ? u"LerCMC7"_s : u"NaoLerCMC7"_s)
                  .arg(SegundosEspera));
    if (TemCheque() == 0)
        throw EPosPrinterException(u"Sem Impressora de Cheques"_s);
    // The amount in words binds the cheque: one the words cannot say is
    // refused before the printer is asked to load the cheque.
    QString foraDoIntervalo;
    const QString extenso = ValorPorExtenso(AValor, [&](const QString &m) { foraDoIntervalo = m; });
    if (!foraDoIntervalo.isEmpty())
        throw EPosPrinterException(foraDoIntervalo);
    const bool lerCmc7 = LerCMC7 && PodeLerDaPorta() && TemMICR() == 1;
    Buffer.Clear();
    ImprimirCmd(m_posPrinter->ComandoCarregaCheque(lerCmc7, SegundosEspera));
    if (lerCmc7) {
        if (!aguardarCheque(TVIVoPosOperacaoCheque::agcImpressao))
            return;
        try {
            const int lido = BancoDoCMC7(GetLeituraCheque());
            if (lido != CodBanco) {
                CodBanco = lido;
                GravarLog(u"   Usando CodBanco %1, lido do CMC7"_s.arg(CodBanco));
            }
        } catch (const std::exception &) {
            // the bank given by the caller stays
        }
    }
    const TVIVoPosCheque *cheque = m_cheques.FindPosCheque(CodBanco, true);
    if (!cheque)
        throw EPosPrinterException(u"Erro ao ler coordenadas do Banco: %1"_s.arg(CodBanco));
    if (cheque->CodBanco != CodBanco)
        GravarLog(u"   Banco %1 nao encontrado, usando Banco: %2"_s.arg(CodBanco).arg(cheque->CodBanco));

    const QPoint dim = m_cheques.Dimensao;
    // Payee, city and complement are data, never tagged text.
    QByteArray cmd = iniciarModoPaginaCheque();
    cmd += comandoTextoPosicionadoCheque(u'#' + AValor.toString(2) + u'#', cheque->Valor, dim);
    cmd += comandoTextoPosicionadoCheque(u'#' + EscaparTexto(extenso) + u'#', cheque->Extenso, dim);
    cmd += comandoTextoPosicionadoCheque(EscaparTexto(AFavorecido), cheque->Favorecido, dim);
    cmd += comandoTextoPosicionadoCheque(EscaparTexto(ACidade), cheque->Cidade, dim);
    cmd += comandoTextoPosicionadoCheque(u"%1"_s.arg(ADataEmissao.day(), 2, 10, QLatin1Char('0')),
                                         cheque->Dia, dim);
    cmd += comandoTextoPosicionadoCheque(nomesDosMeses().value(ADataEmissao.month() - 1), cheque->Mes, dim);
    cmd += comandoTextoPosicionadoCheque(u"%1"_s.arg(ADataEmissao.year(), 4, 10, QLatin1Char('0')),
                                         cheque->Ano, dim);
    cmd += comandoTextoPosicionadoCheque(EscaparTexto(AComplemento), cheque->Complemento, dim);
    cmd += m_posPrinter->Cmd.ImprimePagina + m_posPrinter->Cmd.DesligaModoPagina + m_posPrinter->Cmd.PuloDePagina;
    ImprimirCmd(cmd);
}

void TVIVoPosPrinter::ImprimirTextoCheque(int X, int Y, const QString &AString, bool AguardaCheque, int SegundosEspera)
{
    GravarLog(u"ImprimirTextoCheque( %1, %2, %3 )"_s.arg(X).arg(Y).arg(AString));
    if (TemCheque() == 0)
        throw EPosPrinterException(u"Sem Impressora de Cheques"_s);
    Buffer.Clear();
    ImprimirCmd(m_posPrinter->ComandoCarregaCheque(false, SegundosEspera));
    if (AguardaCheque && PodeLerDaPorta() && !aguardarCheque(TVIVoPosOperacaoCheque::agcImpressao))
        return;
    ImprimirCmd(iniciarModoPaginaCheque() + comandoTextoPosicionadoCheque(AString, QPoint(X, Y), m_cheques.Dimensao) +
                m_posPrinter->Cmd.ImprimePagina + m_posPrinter->Cmd.DesligaModoPagina + m_posPrinter->Cmd.PuloDePagina);
}

void TVIVoPosPrinter::EjetarCheque()
{
    GravarLog(u"EjetarCheque"_s);
    ImprimirCmd(m_posPrinter->ComandoEjetarCheque());
    m_cancelarCheque = true;
}

QString TVIVoPosPrinter::LerCMC7(bool AguardaCheque, int SegundosEspera)
{
    GravarLog(u"LerCMC7"_s);
    if (!PodeLerDaPorta())
        throw EPosPrinterException(u"Leitura de Informações não disponível na porta: "_s +
                                   NomeDoTipo(m_device.DeviceType()));
    if (TemMICR() == 0)
        throw EPosPrinterException(u"Sem leitor MICR"_s);
    ImprimirCmd(m_posPrinter->ComandoLerCMC7(0));
    if (AguardaCheque)
        aguardarCheque(TVIVoPosOperacaoCheque::agcLerCMC7);
    return GetLeituraCheque();
}

} // namespace vx::devices
