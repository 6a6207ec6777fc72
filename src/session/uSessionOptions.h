#pragma once
// The options the user sets and the abnormal-stop count, as the running program holds them:
// read from the settings file at start and after a restore, written back at exit and at a
// desktop checkpoint. Every change of an option comes through here and is announced.

#include <QObject>

#include "uSettings.h"

namespace telmora {

class SessionOptions : public QObject {
    Q_OBJECT
public:
    explicit SessionOptions(const QString& settingsFile, QObject* parent = nullptr)
        : QObject(parent), settings_(settingsFile) {}

    const Options& options() const { return options_; }
    void setOptions(const Options& options);
    void setTracciaweb(bool on);
    void setRg(int index);
    int abnormalStops() const { return abnormalStops_; }
    const Settings& settings() const { return settings_; }

    // The options and the abnormal-stop count as the settings file has them now (at start and
    // after a restore).
    void reload();
    // At start: this run is counted (see Settings::countAbnormalStop); throws on a failed write.
    void countAbnormalStop() { abnormalStops_ = settings_.countAbnormalStop(); }
    // The options are written; throws on the first write that fails.
    void save() const { settings_.saveOptions(options_); }
    // The options, then the mark of an orderly exit.
    void saveAtExit() const;

signals:
    void optionsChanged(const telmora::Options& options);

private:
    Settings settings_;
    Options options_;
    int abnormalStops_ = 0;
};

}  // namespace telmora
