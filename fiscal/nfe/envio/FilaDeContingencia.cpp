#include "fiscal/nfe/envio/FilaDeContingencia.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/entities/TT_NFS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "fiscal/nfe/component/VIVoNFe.h"

#include <QMutex>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace vx::nfe {

using namespace Qt::StringLiterals;

// Lives on the queue's thread: the connection, the component and the timer
// are made there, so nothing of them is shared with the screens.
class FilaDeContingencia::Trabalho : public QObject
{
public:
    Trabalho(FilaDeContingencia &fila, const Ambiente &ambiente, int intervalo)
        : m_fila(fila), m_ambiente(ambiente), m_intervalo(intervalo)
    {
    }

    void iniciar(bool passarAgora)
    {
        m_timer = new QTimer(this);
        m_timer->setInterval(m_intervalo);
        connect(m_timer, &QTimer::timeout, this, [this] { passar(); });
        m_timer->start();
        if (passarAgora)
            passar();
    }

    void passar()
    {
        if (m_parando->load())
            return;
        try {
            if (!m_session) {
                m_session = std::make_unique<Session>(m_ambiente.conexao);
                m_session->open();
            }
            TVIVoNFe componente;
            if (m_ambiente.prepararComponente)
                m_ambiente.prepararComponente(componente);
            // Every exchange of the pass ends as soon as the queue is
            // stopped (the screen closing): the stop is never cleared, as
            // the component's own cancellation is by each operation.
            componente.SSL().setCancelamento(m_parando);
            EmCurso emCurso(*this, componente);
            TDMEnvioDeNotaFiscal envio(*m_session, componente, m_ambiente.empresaAtual, m_ambiente.config,
                                       m_ambiente.terminal, SystemClock::instance());
            QList<int> autorizadas;
            envio.ReenviarPendentes(m_ambiente.documentos, &autorizadas);
            arquivarCopias(autorizadas);
            if (!autorizadas.isEmpty())
                emit m_fila.NotasAutorizadas(autorizadas);
            emit m_fila.PendentesAtualizados(envio.Pendentes(m_ambiente.documentos));
        } catch (const std::exception &e) {
            // The queue tries again at the next interval; a lost connection
            // is opened anew then.
            GravaLogDiarioSeguro(u"FilaDeContingencia"_s, u"Erro ao reenviar os documentos em contingência"_s, &e);
            m_session.reset();
        }
    }

    void arquivarCopias(const QList<int> &autorizadas)
    {
        if (!m_ambiente.copiaEmPdf)
            return;
        orm::TSimpleDAO<TT_NFS> notas(orm::TSimpleQuery::New(*m_session));
        for (int autocod : autorizadas) {
            try {
                if (const auto nota = notas.Find(autocod))
                    m_ambiente.copiaEmPdf(*nota);
            } catch (const std::exception &e) {
                GravaLogDiarioSeguro(u"FilaDeContingencia"_s, u"Erro ao gerar o PDF do documento autorizado"_s, &e);
            }
        }
    }

    void parar()
    {
        if (m_timer)
            m_timer->stop();
        m_session.reset();
    }

    // From the thread that stops the queue: the pass in progress gives its
    // exchange and its wait up, and no other pass starts.
    void desistir()
    {
        m_parando->store(true);
        QMutexLocker l(&m_mutex);
        if (m_componente)
            m_componente->Cancelar();
    }

private:
    struct EmCurso
    {
        Trabalho &t;
        EmCurso(Trabalho &trabalho, TVIVoNFe &componente) : t(trabalho)
        {
            QMutexLocker l(&t.m_mutex);
            t.m_componente = &componente;
        }
        ~EmCurso()
        {
            QMutexLocker l(&t.m_mutex);
            t.m_componente = nullptr;
        }
    };

    FilaDeContingencia &m_fila;
    Ambiente m_ambiente;
    int m_intervalo;
    QTimer *m_timer = nullptr;
    std::unique_ptr<Session> m_session;
    std::shared_ptr<std::atomic<bool>> m_parando = std::make_shared<std::atomic<bool>>(false);
    QMutex m_mutex;
    TVIVoNFe *m_componente = nullptr;  // of the pass in progress
};

FilaDeContingencia::FilaDeContingencia(Ambiente ambiente, int intervaloMs, QObject *parent)
    : QObject(parent), m_ambiente(std::move(ambiente)), m_intervalo(intervaloMs)
{
    qRegisterMetaType<NotaEmContingencia>();
    qRegisterMetaType<QList<NotaEmContingencia>>();
}

FilaDeContingencia::~FilaDeContingencia() { Parar(); }

void FilaDeContingencia::Iniciar(bool passarAgora)
{
    if (m_thread)
        return;
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(u"FilaDeContingencia"_s);
    m_trabalho = new Trabalho(*this, m_ambiente, m_intervalo);
    m_trabalho->moveToThread(m_thread.get());
    connect(m_thread.get(), &QThread::finished, m_trabalho, &QObject::deleteLater);
    m_thread->start();
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho, passarAgora] { t->iniciar(passarAgora); },
                              Qt::QueuedConnection);
}

void FilaDeContingencia::ProcessarAgora()
{
    if (m_trabalho)
        QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho] { t->passar(); }, Qt::QueuedConnection);
}

void FilaDeContingencia::Parar()
{
    if (!m_thread)
        return;
    // A slow authority does not hold the caller (a screen closing) until it answers.
    m_trabalho->desistir();
    QMetaObject::invokeMethod(m_trabalho, [t = m_trabalho] { t->parar(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
    m_trabalho = nullptr;
}

} // namespace vx::nfe
