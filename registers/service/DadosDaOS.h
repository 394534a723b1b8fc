#pragma once

#include <QString>

namespace vx::registers {

// What the item dialog of the order screen needs: the order's customer and
// equipment, the status of a new item and the service the item goes into.
class TDados
{
public:
    int getCdCliente() const { return m_cdCliente; }
    void setCdCliente(int v) { m_cdCliente = v; }
    int getCdEquip() const { return m_cdEquip; }
    void setCdEquip(int v) { m_cdEquip = v; }
    int getCdStatus() const { return m_cdStatus; }
    void setCdStatus(int v) { m_cdStatus = v; }
    int getCdServico() const { return m_cdServico; }
    void setCdServico(int v) { m_cdServico = v; }
    QString getDescServico() const { return m_descServico; }
    void setDescServico(const QString &v) { m_descServico = v; }

private:
    int m_cdCliente = 0;
    int m_cdEquip = 0;
    int m_cdStatus = 0;
    int m_cdServico = 0;
    QString m_descServico;
};

// One stored order item, as the technician choice receives it.
class TDadosItemOS
{
public:
    TDadosItemOS() = default;
    TDadosItemOS(int cdEmp, int cdItem, int cdOs, int cdServ, const QString &descricaoItem)
        : m_cdEmp(cdEmp), m_cdItem(cdItem), m_cdOs(cdOs), m_cdServ(cdServ), m_descricaoItem(descricaoItem) {}

    int getCdEmp() const { return m_cdEmp; }
    void setCdEmp(int v) { m_cdEmp = v; }
    int getCdItem() const { return m_cdItem; }
    void setCdItem(int v) { m_cdItem = v; }
    int getCdOs() const { return m_cdOs; }
    void setCdOs(int v) { m_cdOs = v; }
    int getCdServ() const { return m_cdServ; }
    void setCdServ(int v) { m_cdServ = v; }
    QString getDescricaoItem() const { return m_descricaoItem; }
    void setDescricaoItem(const QString &v) { m_descricaoItem = v; }

private:
    int m_cdEmp = 0;
    int m_cdItem = 0;
    int m_cdOs = 0;
    int m_cdServ = 0;
    QString m_descricaoItem;
};

} // namespace vx::registers
