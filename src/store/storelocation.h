#pragma once

#include "zebstore_export.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ZebObjects {

// Where an office's database is: a file, or a database on a PostgreSQL server named as the
// client library names one ("postgresql://user:password@host:port/database?name=value"), with
// user, password, database and parameters percent-decoded as that library decodes them. The
// location is read once into its parts; it is shown, saved and logged only without its password.
class ZEBSTORE_EXPORT StoreLocation {
public:
    // Reads a location. A server location with a port that is not a number, without a database
    // name, or with a parameter that cannot be passed on fails with 5 (the message never holds
    // the password). Anything not starting with "postgresql://" or "postgres://" names a file.
    static StoreLocation parse(const QString& location);
    // A server location from its parts (as the office settings dialog asks for them).
    static StoreLocation server(const QString& user, const QString& host, int port,
                                const QString& database);

    bool isServer() const { return m_server; }
    // The file of a file location.
    const QString& file() const { return m_file; }
    const QString& user() const { return m_user; }
    const QString& password() const { return m_password; }
    // Host names (or socket folders), several when the location lists several servers.
    const QString& host() const { return m_host; }
    // The port of the first host (5432 when none is given); ports() lists one per host.
    int port() const { return m_ports.isEmpty() ? kDefaultPort : m_ports.front(); }
    const QList<int>& ports() const { return m_ports; }
    const QString& database() const { return m_database; }
    // Parameters for the client library other than host, port, user, password and database.
    const QList<QPair<QString, QString>>& parameters() const { return m_parameters; }

    // The location as people see it: a file as it is, a server location without its password,
    // with its port: "postgresql://marta@officeserver:5432/office".
    QString shown() const;

    static constexpr int kDefaultPort = 5432;

private:
    QString shownWith(const QStringList& ports) const;

    bool m_server = false;
    QString m_file;
    QString m_user;
    QString m_password;
    QString m_host;
    QList<int> m_ports;
    QString m_database;
    QList<QPair<QString, QString>> m_parameters;
};

}  // namespace ZebObjects
