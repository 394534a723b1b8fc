#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::registers {

// One visit of the route being built (a row of the screen's grid).
struct VisitaDaRota
{
    QString Periodo; // "M", "T" or "M/T"
    int Ordem = 0;   // the sales order (t_vendas.nrven_v)
    QString Horario;
    QString Cliente;
    QString Endereco, Bairro, Complemento, PontoRef;
    QString Fone;
    int Agenda = 0; // the follow-up (t_ligcli.autocod)
    Currency Total;
    int cdtpg = 0;
    QString detpg;
    int cdmotcham = 0;
    QString demotcham;
    int cdcli = 0;
    QString servico;
    QString obs;
};

// Who builds the route, and from where.
struct AutorDaRota
{
    int cdemp = 0;
    QString usuario;
    QString hostname;
    QString ip;
    QDate data;
};

// An entry of the route's technician list.
struct TecnicoDaRota
{
    int autocod = 0; // t_tecnico.autocod; 0 for the "..." entry
    QString nome;
    bool operator==(const TecnicoDaRota &) const = default;
};

struct MotivoDaVisita
{
    int autocod = 0;
    QString descricao;
};

// The technical route: the day's visits of one technician, each tied to a
// follow-up and the sales order it concerns.
class RotaTecnica
{
public:
    explicit RotaTecnica(Session &session) : m_session(session) {}

    QList<MotivoDaVisita> Motivos();
    // "..." first, then the active technicians, each with his code: two of
    // one name are two entries, and the one chosen is the one stored.
    QList<TecnicoDaRota> Tecnicos();
    // Completes a stored row from its sales order. Returns the message to
    // show when the order belongs to another customer (the row then loses
    // its order and keeps the rest).
    std::optional<QString> CompletarLinha(VisitaDaRota &linha);
    // Stores the route and its visits and stamps the follow-ups, in one
    // transaction; returns the route's number, the key its insert returned.
    int MontarRota(int tecnico, const QList<VisitaDaRota> &visitas, const AutorDaRota &autor);
    // The route sheet; `usuario` is the logged user's code shown at its foot.
    report::Document FolhaDaRota(int rota, const QString &usuario, const QDate &hoje);
    // The caption of the sheet's preview, which also names the PDF it saves.
    static QString CaptionDaFolha();

private:
    Session &m_session;
};

} // namespace vx::registers
