#pragma once

#include "core/util/VendrixForward.h"
#include "registers/service/LigacoesDoCliente.h"
#include "registers/service/RotaTecnica.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace vx::report {
struct Document;
}

namespace vx::registers {

// Which date of a follow-up the period applies to: "Data" the return day
// (the entry when there is none), "Lançamento" the entry, "Efetivação" the
// day of the last status.
enum class DataDaAgenda { Data, Lancamento, Efetivacao };

// The agenda's filter boxes. Blank texts (and "<todos>"/"<todas>" in the
// place lists) add no condition.
struct FiltroDaAgenda
{
    std::optional<QDate> ini, fin;
    DataDaAgenda campo = DataDaAgenda::Data;
    AlcanceDaAgenda alcance;
    int cdcli = 0;
    QString usuario, operador, st, sistema, motivo;
    QString bairro, cidade, zona, rota;
    bool porFantasia = false;
};

// One follow-up as the agenda lists it.
struct LinhaDaAgenda
{
    bool marcada = false;
    int autocod = 0, cdcli = 0, cdemp = 0, empcli = 0, motivo = 0, cdequip = 0, nrrota = 0, nrped = 0, empped = 0;
    QString sistema, usuario, tipoRet, contato, operador, hrAgend;
    QDate data, retorno, dtst;
    QString assunto, assunto2, assunto3;
    QString st; // empty reads as "A"
    QString descricao, decli, dddcli, fonecli, faxcli, emailcli, bairro, servico;

    QString Assunto() const { return assunto + assunto2 + assunto3; }
    // Open lines: 0 until the return day has passed, then the days since
    // the entry; resolved lines: the days from the return to the status.
    int Dias(const QDate &hoje) const;
};

struct ContagemDaAgenda
{
    int atendimentos = 0, resolvidos = 0, pendentes = 0;
    static ContagemDaAgenda De(const QList<LinhaDaAgenda> &linhas);
};

// The follow-up agenda over t_ligcli: its filter, lines and lists, and the
// actions on a line.
class AgendaDeSeguimento
{
public:
    explicit AgendaDeSeguimento(Session &session) : m_session(session) {}

    // The filter's conditions ("" when none), every value bound.
    static QString Condicao(const Dialect &dialect, const FiltroDaAgenda &filtro, QVariantList &valores);
    // The subject as note lines: split at ";", each trimmed, empty ones dropped.
    static QStringList Notas(const QString &assunto);

    QList<LinhaDaAgenda> Consultar(const FiltroDaAgenda &filtro);
    // The filter lists: an empty first item, then what the filtered lines hold.
    QStringList Usuarios(const FiltroDaAgenda &filtro);
    QStringList Operadores(const FiltroDaAgenda &filtro);
    QStringList Motivos(const FiltroDaAgenda &filtro);
    QStringList Bairros(const FiltroDaAgenda &filtro);
    QStringList Cidades(const FiltroDaAgenda &filtro);
    QStringList Zonas();
    QStringList Rotas();

    // The line's status turned between "A" and "C", the reason appended to
    // the subject and the user stored; refused for a resolved line. Returns
    // the new status.
    QString CancelarOuReativar(int autocod, const QString &motivo, const QString &usuario);
    // The notes become the line's whole subject; refused for a resolved line
    // and for a text longer than the subject's columns hold.
    void SalvarAssunto(int autocod, const QString &texto);
    // The marked lines as visits of a technical route.
    QList<VisitaDaRota> VisitasDaRota(const QList<LinhaDaAgenda> &linhas);

    // "RELATÓRIO DE CHAMADAS" of the lines.
    static report::Document Relatorio(const QList<LinhaDaAgenda> &linhas, const QString &periodo,
                                      const QImage &logotipo);

private:
    // The stored status and subject columns of a line that may change.
    struct LinhaGravada
    {
        QString st, assunto, assunto2, assunto3;
    };
    QStringList lista(const QString &expressao, const FiltroDaAgenda &filtro, const QString &primeiro);
    LinhaGravada linhaAlteravel(int autocod);
    // `assunto` as the line's whole subject, with the other `colunas` set.
    void gravar(int autocod, const LinhaGravada &antes, const QString &assunto, QStringList colunas,
                QVariantList valores);

    Session &m_session;
};

} // namespace vx::registers
